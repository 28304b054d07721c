#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/cutscene/CutsceneDirector.h"

// Level 10: past the patrol drones; its controls hide by alpha, not by deactivation.
// The level's directory of scene references: its triggers, cutscene endings and hazards reach
// the level's cats, cameras, controls and cutscenes through `instance`.
class ObjectHandlingL10 : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> PlayerCat;
  engine::Ref<engine::SceneObject> PlayerCam;
  engine::Ref<engine::SceneObject> PlayerControls;
  engine::Ref<engine::SceneObject> StartCutSceneCams;
  engine::Ref<engine::SceneObject> EndCutSceneCams;
  engine::Ref<engine::SceneObject> DummyCat;
  engine::Ref<engine::CutsceneDirector> StartCutScene;
  engine::Ref<engine::CutsceneDirector> EndCutScene;
  static inline engine::Ref<ObjectHandlingL10> instance;

  void onStart() override;

  static void describe(engine::TypeInfo<ObjectHandlingL10>& t) {
    t.field("PlayerCat", &ObjectHandlingL10::PlayerCat)
        .field("PlayerCam", &ObjectHandlingL10::PlayerCam)
        .field("PlayerControls", &ObjectHandlingL10::PlayerControls)
        .field("StartCutSceneCams", &ObjectHandlingL10::StartCutSceneCams)
        .field("EndCutSceneCams", &ObjectHandlingL10::EndCutSceneCams)
        .field("DummyCat", &ObjectHandlingL10::DummyCat)
        .field("StartCutScene", &ObjectHandlingL10::StartCutScene)
        .field("EndCutScene", &ObjectHandlingL10::EndCutScene);
  }
};
