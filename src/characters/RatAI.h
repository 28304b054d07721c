#pragma once
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/cutscene/CutsceneDirector.h"
#include "platform/world/NavAgent.h"

// The rat to catch: flees from the cat when it comes near; the cat catches it by staying in
// contact for `time` seconds (the first try), which swaps scene objects and plays a timeline.
class RatAI : public engine::Behaviour {
 public:
  static constexpr float kRetryContact = 5;

  engine::Ref<engine::SceneObject> Player;
  engine::Ref<engine::NavAgent> agent;
  float DistanceToRun = 4;
  bool PlayerInRange = false;
  bool IsCatched = false;
  float time = 3;  // seconds of contact still needed
  std::vector<engine::Ref<engine::SceneObject>> objectstoDeactivate, objectstoActivate;
  engine::Ref<engine::CutsceneDirector> TimelineToPlay;
  engine::Ref<engine::Animator> animator;

  void onStart() override;
  void onFrame() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  void onDisable() override;

  static void describe(engine::TypeInfo<RatAI>& t) {
    t.field("Player", &RatAI::Player)
        .field("DistanceToRun", &RatAI::DistanceToRun)
        .field("PlayerInRange", &RatAI::PlayerInRange)
        .field("IsCatched", &RatAI::IsCatched)
        .field("time", &RatAI::time)
        .field("objectstoDeactivate", &RatAI::objectstoDeactivate)
        .field("objectstoActivate", &RatAI::objectstoActivate)
        .field("TimelineToPlay", &RatAI::TimelineToPlay);
  }

 private:
  void catLeft();
  void setRunning(bool running);
  bool loggedNoPlayer_ = false;
  bool loggedNoAgent_ = false;
};
