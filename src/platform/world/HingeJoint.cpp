/*
 * Registers the hinge with the physics system on activation and removes it on deactivation or
 * detach, doing nothing there without a system.
 */
#include "platform/world/HingeJoint.h"

#include "platform/core/Engine.h"
#include "platform/world/PhysicsSystem.h"

namespace engine {

void HingeJoint::onActiveChanged(bool active) {
  if (active)
    physicsOf(engine()).attach(*this);
  else if (auto* sys = engine().system<PhysicsSystem>())
    sys->detach(*this);
}

void HingeJoint::onDetach() {
  if (auto* sys = engine().system<PhysicsSystem>()) sys->detach(*this);
}

}  // namespace engine
