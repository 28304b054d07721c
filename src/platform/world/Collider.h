#pragma once
// The scene side of a physics body. A collider asks the PhysicsSystem for a body while its
// object is active; what kind of body depends on the components around it (see kindFor).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/world/CollisionLayers.h"

namespace engine {

class PhysicsSystem;
class RigidBody;

class Collider : public Component {
 public:
  Vec3 center{0.0f};      // offset of the shape from the object, in its local frame
  bool isTrigger = false;  // reports enter/leave and blocks nothing
  CollisionLayer collisionLayer;  // the object's layer unless set
  LayerMask listensTo;            // the layers of the bodies it meets; all unless set

  // The layer its body is on.
  int layer() const { return collisionLayer.value >= 0 ? collisionLayer.value : object().layer; }
  // What its body belongs to: the nearest object at or above it that carries a body component
  // (a character, an agent, a rigid body), else its own object. Bodies of one owner never pair,
  // so a drone never hears its own detection volume.
  const SceneObject& owner() const;

  const std::string& tag() const { return object().tag; }
  bool enabled() const { return enabled_; }
  // Disabling takes the body out of the world: every volume it was in hears it leave, now.
  void setEnabled(bool enabled);
  void setTrigger(bool trigger) { isTrigger = trigger; }

  // The body in the world; kNoBody while the object is inactive.
  BodyId body() const { return body_; }
  // The kind of body this collider gets from its surroundings, looked up now.
  BodyKind kind() const;

  // The shape in the object's local frame, before the object's scale.
  virtual Shape shape() const = 0;

  void onActiveChanged(bool activeInHierarchy) override;
  void onDetach() override;

 protected:
  // Fields every collider shares, for the describe() of each concrete type.
  template <class T>
  static void describeCommon(TypeInfo<T>& t) {
    t.field("center", static_cast<Vec3 T::*>(&Collider::center))
        .field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger))
        .field("collisionLayer", static_cast<CollisionLayer T::*>(&Collider::collisionLayer))
        .field("listensTo", static_cast<LayerMask T::*>(&Collider::listensTo))
        .field("enabled", static_cast<bool T::*>(&Collider::enabled_));
  }
  bool enabled_ = true;

 private:
  friend class PhysicsSystem;
  // kind() and owner(), looked up again only when the engine's hierarchy changed: the physics
  // step asks for them for every collider.
  void lookUpSurroundings() const;
  mutable std::uint64_t surroundingsVersion_ = ~std::uint64_t(0);
  mutable const SceneObject* owner_ = nullptr;
  mutable bool isCharacter_ = false;  // this collider is a CharacterBody
  // What the owner carries: a character or agent (moved by the game), or a rigid body whose
  // isKinematic and collider decide at each look.
  mutable bool ownerMovedByGame_ = false;
  mutable const RigidBody* ownerRigid_ = nullptr;
  mutable bool carriesRigid_ = false;  // ownerRigid_ is on this object and this is its collider
  bool attached_ = false;  // known to the PhysicsSystem
  BodyId body_ = kNoBody;
  // What the body was built from, so the system can tell when it must be rebuilt.
  BodyKind builtKind_ = BodyKind::Static;
  Shape builtShape_;
  Vec3 builtScale_{1.0f};
  int builtLayer_ = 0;
  std::uint32_t builtMask_ = kAllLayers;
  const SceneObject* builtOwner_ = nullptr;
  bool builtTrigger_ = false;
  // Pose last written to or read from the body.
  Vec3 syncedPosition_{0.0f};
  Quat syncedRotation_{1, 0, 0, 0};
};

}  // namespace engine
