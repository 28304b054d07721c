#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/cutscene/CutsceneDirector.h"

// Level 4: across the wreckage to a shelter, with opening and closing cutscenes.
// The level's directory of scene references: its triggers, cutscene endings and hazards reach
// the level's cats, cameras, controls and cutscenes through `instance`.
class ObjectHandlingL4 : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> StartCutSceneCams;
  engine::Ref<engine::SceneObject> PlayerCam;
  engine::Ref<engine::SceneObject> CatControls;
  engine::Ref<engine::CutsceneDirector> StartCutScene;
  engine::Ref<engine::SceneObject> PlayerCat;
  engine::Ref<engine::SceneObject> DummyCat;
  engine::Ref<engine::SceneObject> EndingCutSceneCams;
  engine::Ref<engine::CutsceneDirector> EndingCutScene;
  static inline engine::Ref<ObjectHandlingL4> instance;

  void onStart() override;

  static void describe(engine::TypeInfo<ObjectHandlingL4>& t) {
    t.field("StartCutSceneCams", &ObjectHandlingL4::StartCutSceneCams)
        .field("PlayerCam", &ObjectHandlingL4::PlayerCam)
        .field("CatControls", &ObjectHandlingL4::CatControls)
        .field("StartCutScene", &ObjectHandlingL4::StartCutScene)
        .field("PlayerCat", &ObjectHandlingL4::PlayerCat)
        .field("DummyCat", &ObjectHandlingL4::DummyCat)
        .field("EndingCutSceneCams", &ObjectHandlingL4::EndingCutSceneCams)
        .field("EndingCutScene", &ObjectHandlingL4::EndingCutScene);
  }
};
