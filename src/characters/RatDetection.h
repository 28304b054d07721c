#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

namespace engine {
class Collider;
}

// On the cat, enabled when the rats' chase starts: a chasing rat ("AI Rat") in contact for 5
// uninterrupted seconds fails the level, once.
class RatDetection : public engine::Behaviour {
 public:
  static constexpr float kAllowedContact = 5;
  static constexpr const char* kRatTag = "AI Rat";

  float time = kAllowedContact;
  bool Rat_In_Range = false;
  bool GameOver = false;
  engine::Ref<engine::SceneObject> AlarmLight;

  // Contacts are heard whether or not the detector is enabled.
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  void onFrame() override;
  void onDisable() override;

  static void describe(engine::TypeInfo<RatDetection>& t) {
    t.field("time", &RatDetection::time).field("AlarmLight", &RatDetection::AlarmLight);
  }

 private:
  void ratLeft();
};
