#include "platform/world/Collider.h"

#include "platform/core/Engine.h"
#include "platform/world/CharacterBody.h"
#include "platform/world/NavAgent.h"
#include "platform/world/PhysicsSystem.h"
#include "platform/world/RigidBody.h"

namespace engine {

void Collider::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  if (auto* sys = engine().system<PhysicsSystem>(); sys && attached_)
    sys->setColliderEnabled(*this, enabled);
  else
    enabled_ = enabled;
}

BodyKind Collider::kind() const {
  if (dynamic_cast<const CharacterBody*>(this)) return BodyKind::Character;
  // The nearest body component at or above the object decides; anything moved by something other
  // than the solver follows its object as a kinematic body.
  for (const SceneObject* o = &object(); o; o = o->parent()) {
    if (o->getComponent<CharacterBody>() || o->getComponent<NavAgent>()) return BodyKind::Kinematic;
    if (auto* rb = o->getComponent<RigidBody>()) {
      if (o == &object() && !rb->isKinematic && rb->collider() == this) return BodyKind::Rigid;
      return BodyKind::Kinematic;
    }
  }
  return BodyKind::Static;
}

const SceneObject& Collider::owner() const {
  for (const SceneObject* o = &object(); o; o = o->parent())
    if (o->getComponent<CharacterBody>() || o->getComponent<NavAgent>() || o->getComponent<RigidBody>()) return *o;
  return object();
}

void Collider::onActiveChanged(bool active) {
  if (active) {
    physicsOf(engine()).attach(*this);
  } else if (auto* sys = engine().system<PhysicsSystem>()) {
    sys->detach(*this);
  }
}

void Collider::onDetach() {
  if (auto* sys = engine().system<PhysicsSystem>()) sys->detach(*this);
}

}  // namespace engine
