#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

namespace engine {
class Collider;
}

// The drone's detection volume: while the cat is inside, a warning light burns, the drone goes
// after the cat, and after 5 uninterrupted seconds the level fails (once).
class CatDetectionByDrone : public engine::Behaviour {
 public:
  static constexpr float kAllowedStay = 5;

  engine::Ref<engine::SceneObject> WarningLight;
  float time = kAllowedStay;  // seconds the cat may still stay inside
  bool Cat_In_Range = false;
  bool GameOver = false;

  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  void onFrame() override;
  void onDisable() override;

  static void describe(engine::TypeInfo<CatDetectionByDrone>& t) {
    t.field("WarningLight", &CatDetectionByDrone::WarningLight);
  }

 private:
  void catLeft();
  bool loggedNoDrone_ = false;
};
