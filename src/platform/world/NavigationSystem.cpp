/*
 * Keeps one crowd on one bound mesh and moves the agents' objects with it. Surfaces and agents
 * register through raw pointers, so they must detach before they are destroyed. Each surface
 * change leads to rebind(), which replaces the crowd if the chosen mesh differs and lets all
 * registered agents join again.
 */
#include "platform/world/NavigationSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/world/NavAgent.h"
#include "platform/world/NavMeshSurface.h"

namespace engine {

NavigationSystem& navigationOf(Engine& engine) {
  if (auto* s = engine.system<NavigationSystem>()) return *s;
  return *engine.addSystem(std::make_unique<NavigationSystem>());
}

// The crowd goes before any mesh it walks on.
NavigationSystem::~NavigationSystem() { crowd_.reset(); }

void NavigationSystem::surfaceActive(NavMeshSurface& s, bool active) {
  // Erasing first prevents duplicates and moves a surface that activates again to the end, the
  // newest place.
  std::erase(surfaces_, &s);
  if (active) surfaces_.push_back(&s);
  rebind();
}

void NavigationSystem::surfaceMeshChanging(NavMeshSurface& s) {
  if (!bound_ || bound_ != s.mesh()) return;
  for (NavAgent* a : agents_) a->id_ = kNoAgent;
  crowd_.reset();
  bound_ = nullptr;
}

void NavigationSystem::rebind() {
  const NavMesh* want = nullptr;
  // Searches from the newest back and skips surfaces without a mesh: with A, B, C registered and C
  // lacking one, B's mesh is chosen.
  for (auto it = surfaces_.rbegin(); it != surfaces_.rend() && !want; ++it) want = (*it)->mesh();
  if (want == bound_) return;
  // Agents keep their objects' places and their destinations across a change of mesh.
  for (NavAgent* a : agents_) {
    // Positions must be read before the crowd is reset, as join() places the agent in the new
    // crowd from its object's position.
    if (crowd_ && a->id_ != kNoAgent) a->object().setPosition(crowd_->position(a->id_));
    a->id_ = kNoAgent;
  }
  crowd_.reset();
  bound_ = want;
  if (!bound_) return;
  NavCrowdSettings settings;
  settings.maxAgents = 128;
  settings.maxAgentRadius = 2.0f;
  crowd_ = std::make_unique<NavCrowd>(*bound_, settings);
  for (NavAgent* a : agents_) join(*a);
}

void NavigationSystem::join(NavAgent& a) {
  if (!crowd_ || a.id_ != kNoAgent) return;
  a.applied_ = a.params();
  a.id_ = crowd_->addAgent(a.object().position(), a.applied_);
  // The agent stays registered but idle; it is tried again at the next attach or change of mesh,
  // not at each step.
  if (a.id_ == kNoAgent) {
    logWarning("NavAgent on " + a.object().path() + " could not join the navigation mesh: no mesh point near " +
               "its position, or the crowd is full");
    return;
  }
  crowd_->setYawDegrees(a.id_, glm::degrees(std::atan2(a.object().forward().x, a.object().forward().z)));
  a.object().setPosition(crowd_->position(a.id_));
  if (a.wanted_ && !a.stopped_) crowd_->setDestination(a.id_, *a.wanted_);
}

void NavigationSystem::attach(NavAgent& a) {
  if (std::find(agents_.begin(), agents_.end(), &a) == agents_.end()) agents_.push_back(&a);
  join(a);
}

void NavigationSystem::detach(NavAgent& a) {
  if (crowd_ && a.id_ != kNoAgent) crowd_->removeAgent(a.id_);
  a.id_ = kNoAgent;
  std::erase(agents_, &a);
}

void NavigationSystem::navigation(float dt) {
  if (!crowd_) return;
  for (NavAgent* a : agents_) {
    if (a->id_ == kNoAgent) continue;
    const AgentParams p = a->params();
    // Runs before the dt test, so edited fields reach the crowd even while time is frozen.
    if (p.speed != a->applied_.speed || p.acceleration != a->applied_.acceleration ||
        p.angularSpeed != a->applied_.angularSpeed || p.stoppingDistance != a->applied_.stoppingDistance ||
        p.radius != a->applied_.radius || p.height != a->applied_.height || p.areaMask != a->applied_.areaMask) {
      crowd_->setParams(a->id_, p);
      a->applied_ = p;
    }
  }
  if (dt <= 0) return;
  crowd_->update(dt);
  for (NavAgent* a : agents_) {
    if (a->id_ == kNoAgent) continue;
    SceneObject& o = a->object();
    // The crowd owns the pose: position and rotation set on the object elsewhere are overwritten
    // at each step, and only yaw remains of its rotation.
    o.setPosition(crowd_->position(a->id_));
    o.setRotation(glm::angleAxis(glm::radians(crowd_->yawDegrees(a->id_)), Vec3(0, 1, 0)));
  }
}

}  // namespace engine
