/*
 * Keeps an agent's requests and passes them to the navigation crowd while the agent is a member of
 * it. The navigation system sets id_ on joining and clears it on leaving, so each call looks the
 * crowd up afresh. The wanted destination and the stopped flag live here and survive a change of
 * mesh.
 */
#include "platform/world/NavAgent.h"

#include <limits>

#include "platform/core/Engine.h"
#include "platform/world/NavigationSystem.h"

namespace engine {

NavCrowd* NavAgent::crowd() const {
  if (id_ == kNoAgent) return nullptr;
  auto* sys = engine().system<NavigationSystem>();
  return sys ? sys->crowd() : nullptr;
}

// A parameter added to AgentParams must be copied here and also compared in
// NavigationSystem::navigation(), or later edits to it never reach the crowd.
AgentParams NavAgent::params() const {
  AgentParams p;
  p.speed = maxSpeed;
  p.acceleration = acceleration;
  p.angularSpeed = angularSpeed;
  p.stoppingDistance = stoppingDistance;
  p.radius = radius;
  p.height = height;
  p.areaMask = areaMask;
  return p;
}

bool NavAgent::setDestination(const Vec3& target) {
  // Stored before the crowd is asked, so the request outlives a missing mesh and join() can send
  // it later.
  wanted_ = target;
  stopped_ = false;
  NavCrowd* c = crowd();
  return c && c->setDestination(id_, target);
}

Vec3 NavAgent::destination() const {
  if (NavCrowd* c = crowd()) return c->destination(id_);
  return wanted_ ? *wanted_ : object().position();
}

Vec3 NavAgent::velocity() const {
  NavCrowd* c = crowd();
  return c ? c->velocity(id_) : Vec3(0.0f);
}

float NavAgent::speed() const {
  NavCrowd* c = crowd();
  return c ? c->speed(id_) : 0.0f;
}

float NavAgent::remainingDistance() const {
  if (NavCrowd* c = crowd()) return c->remainingDistance(id_);
  // Waiting for a mesh with a destination: as far as "still planning".
  return wanted_ && !stopped_ ? std::numeric_limits<float>::infinity() : 0.0f;
}

bool NavAgent::hasPath() const {
  NavCrowd* c = crowd();
  return c && c->hasPath(id_);
}

bool NavAgent::warp(const Vec3& position) {
  NavCrowd* c = crowd();
  if (!c) {
    object().setPosition(position);
    return false;
  }
  if (!c->warp(id_, position)) return false;
  // Takes the crowd's position, which may differ from the one requested, so object and agent
  // agree.
  object().setPosition(c->position(id_));
  return true;
}

void NavAgent::setStopped(bool stopped) {
  if (stopped_ == stopped) return;
  stopped_ = stopped;
  NavCrowd* c = crowd();
  if (!c) return;
  // Stopping leaves wanted_ in place, which is what lets resuming ask for the same destination
  // again.
  if (stopped)
    c->stop(id_);
  else if (wanted_)
    c->setDestination(id_, *wanted_);
}

void NavAgent::onActiveChanged(bool active) {
  if (active)
    navigationOf(engine()).attach(*this);
  else if (auto* sys = engine().system<NavigationSystem>())
    sys->detach(*this);
}

void NavAgent::onDetach() {
  if (auto* sys = engine().system<NavigationSystem>()) sys->detach(*this);
}

}  // namespace engine
