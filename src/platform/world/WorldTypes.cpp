/*
 * Ties each world component class to the string that names it in the type registry. The string,
 * not the class, is the key: a class can be renamed freely while its string stays, but a changed
 * string no longer matches data that uses the old one.
 */
#include "platform/world/WorldTypes.h"

#include "platform/core/Reflection.h"
#include "platform/world/BoxCollider.h"
#include "platform/world/CapsuleCollider.h"
#include "platform/world/CharacterBody.h"
#include "platform/world/DemoBehaviours.h"
#include "platform/world/HingeJoint.h"
#include "platform/world/NavAgent.h"
#include "platform/world/NavMeshSurface.h"
#include "platform/world/NavObstacle.h"
#include "platform/world/NavWalkable.h"
#include "platform/world/RigidBody.h"
#include "platform/world/SphereCollider.h"

// Adds to the registry it is given and keeps no state. A new component needs its header above and
// an entry here.
void registerWorldTypes(engine::TypeRegistry& registry) {
  registry.add<engine::BoxCollider>("BoxCollider");
  registry.add<engine::SphereCollider>("SphereCollider");
  registry.add<engine::CapsuleCollider>("CapsuleCollider");
  registry.add<engine::RigidBody>("RigidBody");
  registry.add<engine::CharacterBody>("CharacterBody");
  registry.add<engine::HingeJoint>("HingeJoint");
  registry.add<engine::NavMeshSurface>("NavMeshSurface");
  registry.add<engine::NavWalkable>("NavWalkable");
  registry.add<engine::NavObstacle>("NavObstacle");
  registry.add<engine::NavAgent>("NavAgent");
  registry.add<engine::TriggerLogger>("TriggerLogger");
  registry.add<engine::DemoLog>("DemoLog");
  registry.add<engine::CharacterWalker>("CharacterWalker");
  registry.add<engine::AgentGoal>("AgentGoal");
}
