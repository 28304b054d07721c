#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/cutscene/CutsceneDirector.h"

// Level 7: reach the destination without touching the ground.
// The level's directory of scene references: its triggers, cutscene endings and hazards reach
// the level's cats, cameras, controls and cutscenes through `instance`.
class ObjectHandlingL7 : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> PlayerCams;
  engine::Ref<engine::SceneObject> PlayerControls;
  engine::Ref<engine::SceneObject> StartSceneCams;
  engine::Ref<engine::SceneObject> EndSceneCams;
  engine::Ref<engine::SceneObject> EndSceneDummyCat;
  engine::Ref<engine::CutsceneDirector> StartCutScene;
  engine::Ref<engine::CutsceneDirector> EndCutScene;
  static inline engine::Ref<ObjectHandlingL7> instance;

  void onStart() override;

  static void describe(engine::TypeInfo<ObjectHandlingL7>& t) {
    t.field("PlayerCams", &ObjectHandlingL7::PlayerCams)
        .field("PlayerControls", &ObjectHandlingL7::PlayerControls)
        .field("StartSceneCams", &ObjectHandlingL7::StartSceneCams)
        .field("EndSceneCams", &ObjectHandlingL7::EndSceneCams)
        .field("EndSceneDummyCat", &ObjectHandlingL7::EndSceneDummyCat)
        .field("StartCutScene", &ObjectHandlingL7::StartCutScene)
        .field("EndCutScene", &ObjectHandlingL7::EndCutScene);
  }
};
