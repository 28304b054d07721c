#pragma once
// Makes the collider on its object a body moved by the solver (or, when kinematic, by the game).
// Colliders on its children follow the object as kinematic bodies.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace engine {

class Collider;

class RigidBody : public Component {
 public:
  bool isKinematic = false;  // follows its scene object each step instead of the solver
  float mass = 1.0f;         // kg, > 0
  bool useGravity = true;
  bool freezeRotation = false;  // contacts and joints never turn it

  // The collider that carries this body: the first on the same object (null when none).
  Collider* collider() const;
  Vec3 velocity() const;
  void setVelocity(const Vec3& v);

  static void describe(TypeInfo<RigidBody>& t) {
    t.field("isKinematic", &RigidBody::isKinematic)
        .field("mass", &RigidBody::mass)
        .field("useGravity", &RigidBody::useGravity)
        .field("freezeRotation", &RigidBody::freezeRotation);
  }
};

}  // namespace engine
