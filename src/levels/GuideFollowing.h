#pragma once
// Level 6's meeting with the guide robot.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/render/ParticleEffect.h"

namespace engine {
class Collider;
}

// Knows whether the cat is inside its volume; nothing reads it, the robot never waits.
class IsCatFollowing : public engine::Behaviour {
 public:
  bool Cat_is_following = false;
  static inline engine::Ref<IsCatFollowing> instance;

  void onStart() override { instance = this; }
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  static void describe(engine::TypeInfo<IsCatFollowing>& t) {
    t.field("Cat_is_following", &IsCatFollowing::Cat_is_following);
  }
};

// The meeting point: plays the follow cutscene once and switches itself off.
class StartFollowingGuiderL6 : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleEffect> Marker, WanderingSpirits;
  void onTriggerEnter(engine::Collider& other) override;
  static void describe(engine::TypeInfo<StartFollowingGuiderL6>& t) {
    t.field("Marker", &StartFollowingGuiderL6::Marker).field("WanderingSpirits", &StartFollowingGuiderL6::WanderingSpirits);
  }
};
