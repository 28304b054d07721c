#pragma once
#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/world/NavAgent.h"

namespace engine {
class Engine;
}

// An idle rat that strolls to a random mesh point near itself every `wanderTimer` seconds.
class WanderAI : public engine::Behaviour {
 public:
  float wanderRadius = 0;
  float wanderTimer = 0;  // seconds between destinations
  engine::Ref<engine::SceneObject> target;  // not used
  engine::Ref<engine::NavAgent> agent;
  float timer = 0;
  engine::Ref<engine::Animator> animator;

  void onEnable() override;
  void onFrame() override;

  // A random point within `dist` of origin, moved onto the nearest mesh point within `dist` on
  // the areas of `layermask` (-1 = all). With no mesh point in range: `origin`, so the walker
  // stays where it is rather than heading off the mesh.
  static engine::Vec3 RandomNavSphere(engine::Engine& engine, const engine::Vec3& origin, float dist, int layermask);

  static void describe(engine::TypeInfo<WanderAI>& t) {
    t.field("wanderRadius", &WanderAI::wanderRadius).field("wanderTimer", &WanderAI::wanderTimer);
  }

 private:
  bool loggedNoAgent_ = false;
};
