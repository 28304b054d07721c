#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/cutscene/CutsceneDirector.h"

// Level 3: the hungry cat looks for food; the eating cutscene closes it.
// The level's directory of scene references: its triggers, cutscene endings and hazards reach
// the level's cats, cameras, controls and cutscenes through `instance`.
class ObjectHandlingL3 : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> PlayerControls;
  engine::Ref<engine::SceneObject> PlayerCat;
  engine::Ref<engine::SceneObject> PlayerCams;
  engine::Ref<engine::SceneObject> DummyCat;
  engine::Ref<engine::SceneObject> CutSceneCams;
  engine::Ref<engine::CutsceneDirector> EndingCutScene;
  static inline engine::Ref<ObjectHandlingL3> instance;

  void onStart() override;

  static void describe(engine::TypeInfo<ObjectHandlingL3>& t) {
    t.field("PlayerControls", &ObjectHandlingL3::PlayerControls)
        .field("PlayerCat", &ObjectHandlingL3::PlayerCat)
        .field("PlayerCams", &ObjectHandlingL3::PlayerCams)
        .field("DummyCat", &ObjectHandlingL3::DummyCat)
        .field("CutSceneCams", &ObjectHandlingL3::CutSceneCams)
        .field("EndingCutScene", &ObjectHandlingL3::EndingCutScene);
  }
};
