#pragma once
// Keeps the physics world in step with the scene: colliders get bodies while their objects are
// active, poses are synced each step (scene -> kinematic/static/character bodies, rigid bodies
// -> scene), and the world's events reach the behaviours on both objects.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

class Collider;
class HingeJoint;

class PhysicsSystem : public EngineSystem {
 public:
  explicit PhysicsSystem(Engine& engine);
  ~PhysicsSystem() override;

  PhysicsWorld& world() { return world_; }
  const PhysicsWorld& world() const { return world_; }

  // Colliders and joints call these as their objects become active or inactive.
  void attach(Collider& c);
  void detach(Collider& c);
  void setColliderEnabled(Collider& c, bool enabled);
  void attach(HingeJoint& j);
  void detach(HingeJoint& j);
  // The collider a body belongs to (null for unknown bodies and the system's own anchors).
  Collider* colliderOf(BodyId body) const;
  // Makes the collider's body match its component and object now: rebuilt when its shape, kind,
  // scale, layers or owner changed, moved to the object's pose unless the solver owns it.
  void refresh(Collider& c);
  // A character's move happened: remember where, so the next sync does not teleport it back.
  void noteMoved(Collider& c);

  void physicsStep(float dt) override;
  Share share() const override { return Share::Physics; }

 private:
  BodyId createBody(Collider& c);
  void removeBody(Collider& c);
  void syncToWorld(Collider& c);
  void connectJoints();
  void disconnect(HingeJoint& j);
  // Delivers events now: collected first, so behaviours may deactivate or destroy anything.
  void deliver(const std::vector<PhysicsEvent>& events);
  // Takes the world's events: those naming `body` are delivered now, the rest wait for the step.
  void deliverExitsOf(BodyId body);

  Engine& engine_;
  PhysicsWorld world_;
  std::vector<Collider*> colliders_;  // attached, in attach order
  std::vector<HingeJoint*> joints_;
  std::unordered_map<BodyId, Collider*> byBody_;
  std::vector<PhysicsEvent> pending_;  // taken out of the world between steps
  bool stepping_ = false;
};

// The engine's physics system, added the first time it is needed.
PhysicsSystem& physicsOf(Engine& engine);

}  // namespace engine
