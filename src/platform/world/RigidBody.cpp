/*
 * Reads and writes a rigid body's speed directly in the physics world; with no collider, system or
 * body, reads give zero and writes are dropped.
 */
#include "platform/world/RigidBody.h"

#include "platform/core/Engine.h"
#include "platform/world/CharacterBody.h"
#include "platform/world/Collider.h"
#include "platform/world/PhysicsSystem.h"

namespace engine {

Collider* RigidBody::collider() const {
  for (auto* c : object().getComponents<Collider>())
    if (!dynamic_cast<CharacterBody*>(c)) return c;
  return nullptr;
}

Vec3 RigidBody::velocity() const {
  const Collider* c = collider();
  // Looked up without physicsOf, so asking for a speed does not create the system.
  auto* sys = engine().system<PhysicsSystem>();
  return c && sys && c->body() ? sys->world().linearVelocity(c->body()) : Vec3(0.0f);
}

void RigidBody::setVelocity(const Vec3& v) {
  const Collider* c = collider();
  auto* sys = engine().system<PhysicsSystem>();
  if (c && sys && c->body()) sys->world().setLinearVelocity(c->body(), v);
}

}  // namespace engine
