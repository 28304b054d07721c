#pragma once
// The physics world: colliders, trigger volumes, character capsules, rigid bodies and hinges on
// Bullet. It knows nothing of scene objects; the scene attaches its components through body ids
// and the opaque `user` pointer.
//
// Rules the game relies on:
// - step(dt) is one fixed step. The dynamics solver runs only while an enabled Rigid body exists;
//   a world of triggers and characters costs only its overlap tests.
// - After each step the trigger overlaps are computed exactly at the bodies' current poses and
//   diffed against the previous step: TriggerEnter on the step a body first overlaps a trigger,
//   TriggerExit on the step it no longer does.
// - A pair notifies when at least one of its bodies is a trigger and at least one is not Static;
//   two static volumes never notify each other. Each pair notifies once, as (lower id, higher id).
// - Layers: two bodies meet (overlaps, sweeps, contacts) only when each one's mask holds the
//   other's layer and they have different owners; other pairs are dropped in the broadphase,
//   before any exact test.
// - remove(), setEnabled(false) and setTrigger(false) send TriggerExit at once for every pair the
//   body was inside (that no longer qualifies), so nothing keeps counting for a body that is gone.
// - CollisionBegin: for Character bodies, the solid bodies a moveCharacter met that its previous
//   move did not (also returned in MoveResult::begun); for Rigid bodies, the contacts that the
//   step created.
// - takeEvents() returns what happened since the last call, ordered by (a, b); the events of one
//   pair stay in the order they happened.
// - Disabled bodies are out of the world: no contacts, no events, never hit by queries.
//
// Unknown ids are skipped with a warning in the log (a body may be gone before the game notices).
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Returns kNoBody (and logs why) when the description is invalid: layer outside 0..31,
  // non-positive sizes or mass, a Character that is not a capsule.
  BodyId add(const BodyDesc& desc);
  void remove(BodyId body);
  bool contains(BodyId body) const;

  void setEnabled(BodyId body, bool enabled);
  bool enabled(BodyId body) const;
  void setTrigger(BodyId body, bool trigger);
  bool trigger(BodyId body) const;
  // Teleport. Kinematic bodies synced this way each step push rigid bodies with the implied speed.
  void setPose(BodyId body, const glm::vec3& position, const glm::quat& rotation);
  Pose pose(BodyId body) const;
  void* user(BodyId body) const;
  int layer(BodyId body) const;  // -1 for an unknown body

  // Sweeps a Character's capsule by `displacement` now: stops at solid bodies and slides along
  // them, climbs ledges up to its step height while grounded, treats slopes steeper than its limit
  // as walls. Triggers never block. Gravity is the caller's: it is part of the displacement.
  MoveResult moveCharacter(BodyId body, const glm::vec3& displacement);

  // Rigid and kinematic bodies' velocities (zero for others).
  glm::vec3 linearVelocity(BodyId body) const;
  void setLinearVelocity(BodyId body, const glm::vec3& velocity);

  // A hinge through `pivotInA` (a's local frame, world units) turning about `axisInA`.
  // The bodies linked by a joint do not collide with each other.
  JointId connectHinge(BodyId a, BodyId b, const glm::vec3& pivotInA, const glm::vec3& axisInA);
  void disconnect(JointId joint);
  std::size_t jointCount() const;

  // An enabled rigid body exists, so the solver runs and reads kinematic bodies' speeds.
  bool solving() const;

  void setGravity(const glm::vec3& gravity);
  glm::vec3 gravity() const;

  void step(float dt);
  std::vector<PhysicsEvent> takeEvents();

  // Closest hit along the ray; maxDistance may be +infinity. Triggers are hit only when asked.
  std::optional<RayHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                float maxDistance = std::numeric_limits<float>::infinity(),
                                std::uint32_t layerMask = kAllLayers,
                                bool hitTriggers = false) const;
  // Bodies whose shapes overlap the sphere, by id.
  std::vector<BodyId> overlapSphere(const glm::vec3& centre, float radius,
                                    std::uint32_t layerMask = kAllLayers,
                                    bool hitTriggers = false) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
