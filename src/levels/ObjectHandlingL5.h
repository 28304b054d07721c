/*
 * Holds level 5's scene references and shares the running handler through a static instance.
 * onStart works on five of them: it switches the player cameras and controls off and the start
 * cameras on, plays StartScene and enables the collider on PlayerCat. The other references it
 * leaves untouched for code that comes through instance.
 */
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/cutscene/CutsceneDirector.h"

// Level 5: past the rats; opening, rat-warning and closing cutscenes.
// The level's directory of scene references: its triggers, cutscene endings and hazards reach
// the level's cats, cameras, controls and cutscenes through `instance`.
class ObjectHandlingL5 : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> StartSceneCams;
  engine::Ref<engine::SceneObject> PlayerCams;
  engine::Ref<engine::SceneObject> PlayerControls;
  // Expected to carry a SphereCollider, which onStart enables; a missing cat or collider is
  // logged.
  engine::Ref<engine::SceneObject> PlayerCat;
  engine::Ref<engine::SceneObject> DummyCat;
  engine::Ref<engine::SceneObject> EndSceneCams;
  engine::Ref<engine::SceneObject> RatFocusSceneCams;
  engine::Ref<engine::SceneObject> RatsGroup;
  engine::Ref<engine::CutsceneDirector> StartScene;
  engine::Ref<engine::CutsceneDirector> FocusOnRatsScene;
  engine::Ref<engine::CutsceneDirector> EndScene;
  // One for the class, not one per object: onStart sets it first, so a second handler that starts
  // replaces the first.
  static inline engine::Ref<ObjectHandlingL5> instance;

  void onStart() override;

  static void describe(engine::TypeInfo<ObjectHandlingL5>& t) {
    t.field("StartSceneCams", &ObjectHandlingL5::StartSceneCams)
        .field("PlayerCams", &ObjectHandlingL5::PlayerCams)
        .field("PlayerControls", &ObjectHandlingL5::PlayerControls)
        .field("PlayerCat", &ObjectHandlingL5::PlayerCat)
        .field("DummyCat", &ObjectHandlingL5::DummyCat)
        .field("EndSceneCams", &ObjectHandlingL5::EndSceneCams)
        .field("RatFocusSceneCams", &ObjectHandlingL5::RatFocusSceneCams)
        .field("RatsGroup", &ObjectHandlingL5::RatsGroup)
        .field("StartScene", &ObjectHandlingL5::StartScene)
        .field("FocusOnRatsScene", &ObjectHandlingL5::FocusOnRatsScene)
        .field("EndScene", &ObjectHandlingL5::EndScene);
  }
};
