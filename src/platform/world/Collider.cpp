/*
 * Links a collider to the physics system as its object comes and goes, and works out from the
 * components around it which kind of body it gets and which object owns that body. The answers
 * rest on a cached climb through the parents, renewed when the hierarchy version changes.
 */
#include "platform/world/Collider.h"

#include "platform/core/Engine.h"
#include "platform/world/CharacterBody.h"
#include "platform/world/NavAgent.h"
#include "platform/world/PhysicsSystem.h"
#include "platform/world/RigidBody.h"

namespace engine {

void Collider::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // An attached collider leaves the change to the system; otherwise the flag is just stored.
  if (auto* sys = engine().system<PhysicsSystem>(); sys && attached_)
    sys->setColliderEnabled(*this, enabled);
  else
    enabled_ = enabled;
}

BodyKind Collider::kind() const {
  // The nearest body component at or above the object decides; anything moved by something other
  // than the solver follows its object as a kinematic body.
  lookUpSurroundings();
  // This must come first: a character's own object also sets ownerMovedByGame_, which would make
  // it kinematic.
  if (isCharacter_) return BodyKind::Character;
  if (ownerMovedByGame_) return BodyKind::Kinematic;
  // Only the rigid body's own collider on the same object can be rigid; one on a child is
  // kinematic. isKinematic is read at each call, so switching it needs no new lookup.
  if (ownerRigid_) return carriesRigid_ && !ownerRigid_->isKinematic ? BodyKind::Rigid : BodyKind::Kinematic;
  return BodyKind::Static;
}

const SceneObject& Collider::owner() const {
  lookUpSurroundings();
  return *owner_;
}

void Collider::lookUpSurroundings() const {
  const std::uint64_t version = object().engine().hierarchyVersion();
  if (version == surroundingsVersion_) return;
  surroundingsVersion_ = version;
  isCharacter_ = dynamic_cast<const CharacterBody*>(this) != nullptr;
  owner_ = &object();
  ownerMovedByGame_ = false;
  ownerRigid_ = nullptr;
  carriesRigid_ = false;
  for (const SceneObject* o = &object(); o; o = o->parent()) {
    // The nearest match ends the climb. On an object with both, a character or agent wins over a
    // rigid body.
    if (o->getComponent<CharacterBody>() || o->getComponent<NavAgent>()) {
      owner_ = o;
      ownerMovedByGame_ = true;
      return;
    }
    if (const auto* rb = o->getComponent<RigidBody>()) {
      owner_ = o;
      ownerRigid_ = rb;
      carriesRigid_ = o == &object() && rb->collider() == this;
      return;
    }
  }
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
