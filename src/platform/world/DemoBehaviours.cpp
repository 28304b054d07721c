/*
 * Demo behaviours that log events or drive a body or agent on their own object. The walker adds up
 * time and fall speed across physics steps, while the goal hands its target to the agent once and
 * then checks the distance each frame.
 */
#include "platform/world/DemoBehaviours.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/world/CharacterBody.h"
#include "platform/world/Collider.h"
#include "platform/world/NavAgent.h"

namespace engine {

void DemoLog::Say(const std::string& text) { logInfo(object().name + ": " + text); }

namespace {
std::string labelOf(const TriggerLogger& t) { return t.label.empty() ? t.object().name : t.label; }
}  // namespace

void TriggerLogger::onTriggerEnter(Collider& other) {
  logInfo(labelOf(*this) + ": enter " + other.object().name);
}

void TriggerLogger::onTriggerExit(Collider& other) {
  logInfo(labelOf(*this) + ": leave " + other.object().name);
}

void CharacterWalker::onPhysicsStep() {
  auto* body = object().getComponent<CharacterBody>();
  if (!body) {
    logWarning("CharacterWalker on " + object().path() + ": no CharacterBody to move; walk skipped");
    // Disabling itself keeps the warning from repeating at every physics step.
    setEnabled(false);
    return;
  }
  const float dt = engine().time().deltaTime();
  Vec3 step(0.0f);
  if (walked_ < duration) {
    step = Vec3(velocity.x, 0.0f, velocity.z) * dt;
    walked_ += dt;
  }
  // Fall speed builds up while airborne and restarts at zero on the ground. With dt 0.02 and
  // gravity 9.81, a grounded step moves down (0 + 0.1962) * 0.02, about 0.004 m.
  fall_ = body->isGrounded() ? 0.0f : fall_ + gravity * dt;
  step.y = -(fall_ + gravity * dt) * dt;  // a little push down keeps it grounded
  body->move(step);
}

void AgentGoal::onStart() {
  auto* agent = object().getComponent<NavAgent>();
  SceneObject* goal = target.get();
  if (!agent || !goal) {
    logWarning("AgentGoal on " + object().path() + ": " + (agent ? "no target object" : "no NavAgent") +
               "; goal skipped");
    return;
  }
  // The goal's position is read only here, so the agent does not follow a target that moves later.
  if (!agent->setDestination(goal->position()))
    logWarning("AgentGoal on " + object().path() + ": no navigation mesh near " + goal->path());
}

void AgentGoal::onFrame() {
  auto* agent = object().getComponent<NavAgent>();
  SceneObject* goal = target.get();
  if (arrived_ || !agent || !goal) return;
  const Vec3 d = goal->position() - object().position();
  // Height is ignored, so only the horizontal distance decides arrival.
  if (glm::length(Vec2(d.x, d.z)) <= arriveDistance) {
    arrived_ = true;
    logInfo(object().name + ": arrived at " + goal->name);
  }
}

}  // namespace engine
