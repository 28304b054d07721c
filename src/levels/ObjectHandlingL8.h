#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/cutscene/CutsceneDirector.h"

// Level 8: across the lasers.
// The level's directory of scene references: its triggers, cutscene endings and hazards reach
// the level's cats, cameras, controls and cutscenes through `instance`.
class ObjectHandlingL8 : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> PlayerCams;
  engine::Ref<engine::SceneObject> PlayerControls;
  engine::Ref<engine::SceneObject> DummyCat;
  engine::Ref<engine::SceneObject> CutSceneCams;
  engine::Ref<engine::CutsceneDirector> EndingCutScene;
  static inline engine::Ref<ObjectHandlingL8> instance;

  void onStart() override;

  static void describe(engine::TypeInfo<ObjectHandlingL8>& t) {
    t.field("PlayerCams", &ObjectHandlingL8::PlayerCams)
        .field("PlayerControls", &ObjectHandlingL8::PlayerControls)
        .field("DummyCat", &ObjectHandlingL8::DummyCat)
        .field("CutSceneCams", &ObjectHandlingL8::CutSceneCams)
        .field("EndingCutScene", &ObjectHandlingL8::EndingCutScene);
  }
};
