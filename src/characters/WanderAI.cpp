/*
 * Counts time up and, at each interval, picks a mesh point and hands it to the navigation agent.
 * onEnable comes first, since it fetches the components and primes the timer that onFrame uses.
 */
#include "characters/WanderAI.h"

#include <cstdint>

#include "base/SceneGuards.h"
#include "platform/core/Engine.h"
#include "platform/world/NavQuery.h"

engine::Vec3 WanderAI::RandomNavSphere(engine::Engine& engine, const engine::Vec3& origin, float dist, int layermask) {
  const engine::Vec3 p = origin + engine.random().insideUnitSphere() * dist;
  const auto hit = engine::NavQuery::samplePosition(engine, p, dist, static_cast<std::uint32_t>(layermask));
  return hit.found ? hit.position : origin;
}

void WanderAI::onEnable() {
  agent = object().getComponent<engine::NavAgent>();
  animator = object().getComponent<engine::Animator>();
  timer = wanderTimer;  // the first stroll starts on the first frame
}

void WanderAI::onFrame() {
  timer += engine().time().deltaTime();
  if (timer >= wanderTimer) {
    const engine::Vec3 to = RandomNavSphere(engine(), object().position(), wanderRadius, -1);
    if (auto* a = agent.get())
      a->setDestination(to);
    else
      base::logMissingOnce(loggedNoAgent_, "WanderAI", "agent (a NavAgent on its object)", "strolling");
    // Set to zero, not reduced by the interval, so overshoot is dropped: at 5.02 of 5 s, the next
    // stroll is still a full 5 s away.
    timer = 0;
  } else if (auto* a = animator.get()) {
    // Requested on each frame between destinations, even while the agent is still walking.
    a->play("Idle");
  }
}
