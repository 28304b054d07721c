#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/cutscene/CutsceneDirector.h"

namespace engine {
class Collider;
}

// The story cutscene in which the cat meets its fellow cats: the standing cats are swapped for
// dummies that the cutscene animates, and the player's view and controls are hidden.
class CutSceneTrigger : public engine::Behaviour {
 public:
  engine::Ref<engine::CutsceneDirector> CutScene;
  engine::Ref<engine::SceneObject> PlayerCameras, CutSceneCameras, DummyPlayerCat, FamilyCat1, FamilyCat2, FamilyCat3,
      DummyCat1, DummyCat2, DummyCat3;

  void onStart() override;
  void onTriggerEnter(engine::Collider& other) override;

  static void describe(engine::TypeInfo<CutSceneTrigger>& t) {
    t.field("CutScene", &CutSceneTrigger::CutScene)
        .field("PlayerCameras", &CutSceneTrigger::PlayerCameras)
        .field("CutSceneCameras", &CutSceneTrigger::CutSceneCameras)
        .field("DummyPlayerCat", &CutSceneTrigger::DummyPlayerCat)
        .field("FamilyCat1", &CutSceneTrigger::FamilyCat1)
        .field("FamilyCat2", &CutSceneTrigger::FamilyCat2)
        .field("FamilyCat3", &CutSceneTrigger::FamilyCat3)
        .field("DummyCat1", &CutSceneTrigger::DummyCat1)
        .field("DummyCat2", &CutSceneTrigger::DummyCat2)
        .field("DummyCat3", &CutSceneTrigger::DummyCat3);
  }
};
