/*
 * Builds the chain once, at start, from the order of the object's direct children. A link that
 * lacks a part is logged and left out, and the remaining links are still made.
 */
#include "camera/HingeJointConnection.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/world/HingeJoint.h"
#include "platform/world/RigidBody.h"

void HingeJointConnection::onStart() {
  // Drops entries set beforehand, so the list holds just the children.
  Objects.clear();
  for (std::size_t i = 0; i < object().childCount(); ++i) Objects.emplace_back(object().child(i));
  // With three children, 0 connects to 1 and 1 to 2; with fewer than two there is nothing to link.
  for (std::size_t i = 1; i < Objects.size(); ++i) {
    auto* hinge = Objects[i - 1] ? Objects[i - 1]->getComponent<engine::HingeJoint>() : nullptr;
    auto* body = Objects[i] ? Objects[i]->getComponent<engine::RigidBody>() : nullptr;
    if (!hinge || !body) {
      engine::logWarning("HingeJointConnection on " + object().path() + ": link " + std::to_string(i - 1) + " to " +
                         std::to_string(i) + " skipped: " + (hinge ? "no physics body on the second" : "no hinge joint on the first"));
      continue;
    }
    hinge->connectedBody = body;
  }
}

void HingeJointConnection::describe(engine::TypeInfo<HingeJointConnection>& t) {
  t.field("Objects", &HingeJointConnection::Objects);
}
