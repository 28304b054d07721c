#include "platform/world/Teleport.h"

#include "platform/core/Engine.h"
#include "platform/world/CharacterBody.h"
#include "platform/world/NavAgent.h"
#include "platform/world/PhysicsSystem.h"
#include "platform/world/RigidBody.h"

namespace engine {

void teleport(SceneObject& who, const Vec3& worldPosition) {
  // The body may sit on a child of the tagged object (a cat's root carries the tag, its capsule
  // a child): the whole object moves so that the body lands on the target.
  auto place = [&](SceneObject& bodyObject) {
    if (&bodyObject != &who) who.setPosition(who.position() + worldPosition - bodyObject.position());
  };
  if (auto* ch = who.getComponent<CharacterBody>() ? who.getComponent<CharacterBody>() : who.getComponentInChildren<CharacterBody>()) {
    place(ch->object());
    ch->warp(worldPosition);
    return;
  }
  if (auto* agent = who.getComponent<NavAgent>() ? who.getComponent<NavAgent>() : who.getComponentInChildren<NavAgent>()) {
    place(agent->object());
    agent->warp(worldPosition);
    return;
  }
  if (auto* rb = who.getComponent<RigidBody>() ? who.getComponent<RigidBody>() : who.getComponentInChildren<RigidBody>()) {
    place(rb->object());
    rb->object().setPosition(worldPosition);
    rb->setVelocity(Vec3(0.0f));
    if (Collider* c = rb->collider(); c && who.engine().system<PhysicsSystem>())
      who.engine().system<PhysicsSystem>()->refresh(*c);
    return;
  }
  who.setPosition(worldPosition);
}

}  // namespace engine
