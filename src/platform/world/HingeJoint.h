#pragma once
// Hinges the body on its object to `connectedBody` (or to a fixed point in the world when that is
// empty) through `anchor` (object's local frame), turning about `axis` (object's local frame).
// The joint is made at the first physics step where both bodies exist, and made again if either
// body is rebuilt.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/world/RigidBody.h"

namespace engine {

class PhysicsSystem;

class HingeJoint : public Component {
 public:
  Ref<RigidBody> connectedBody;
  Vec3 anchor{0.0f};
  Vec3 axis{1.0f, 0.0f, 0.0f};

  bool connected() const { return joint_ != kNoJoint; }

  void onActiveChanged(bool activeInHierarchy) override;
  void onDetach() override;

  static void describe(TypeInfo<HingeJoint>& t) {
    t.field("connectedBody", &HingeJoint::connectedBody)
        .field("anchor", &HingeJoint::anchor)
        .field("axis", &HingeJoint::axis);
  }

 private:
  friend class PhysicsSystem;
  JointId joint_ = kNoJoint;
  BodyId jointA_ = kNoBody, jointB_ = kNoBody;
  BodyId worldAnchor_ = kNoBody;  // the fixed body used when connectedBody is empty
};

}  // namespace engine
