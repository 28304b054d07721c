#pragma once
// Internal to src/platform/physics: the world's record of one body, and the pair rules that the
// Bullet broadphase and dispatcher apply to those records.
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace engine::bullet {

struct PhysicsBody {
  BodyId id = kNoBody;
  BodyKind kind = BodyKind::Static;
  bool trigger = false;
  int layer = 0;
  std::uint32_t mask = kAllLayers;
  const void* owner = nullptr;
  bool enabled = true;
  bool inWorld = false;
  void* user = nullptr;
  glm::vec3 centre{0.0f};  // the shape's offset from the body's position, scaled, local frame
  CharacterSettings character;
  bool grounded = false;         // Character: its last move ended on walkable ground
  std::vector<BodyId> touching;  // Character: what its last move touched, sorted
  std::unique_ptr<btConvexShape> shape;
  std::unique_ptr<btRigidBody> object;  // every kind is a btRigidBody: hinges need one
  btDbvtNode* solidLeaf = nullptr;      // in the world's solid set while in the world and solid

  bool isStatic() const { return kind == BodyKind::Static; }
};

inline const PhysicsBody& bodyOf(const btCollisionObject* object) {
  return *static_cast<const PhysicsBody*>(object->getUserPointer());
}

// Each listens to the other's layer and they are not parts of one owner.
inline bool mayPair(const PhysicsBody& a, const PhysicsBody& b) {
  return (a.mask >> b.layer & 1u) && (b.mask >> a.layer & 1u) && (!a.owner || a.owner != b.owner);
}

// Pairs whose overlap is reported: a trigger is involved and something in the pair can move.
inline bool notifiesOverlap(const PhysicsBody& a, const PhysicsBody& b) {
  return (a.trigger || b.trigger) && !(a.isStatic() && b.isStatic()) && mayPair(a, b);
}

// Pairs the dynamics solver works on: two solid bodies, one of them rigid. Characters and
// kinematic bodies against the static world need no contacts: their motion is the game's.
inline bool needsSolver(const PhysicsBody& a, const PhysicsBody& b) {
  return !a.trigger && !b.trigger && (a.kind == BodyKind::Rigid || b.kind == BodyKind::Rigid) &&
         mayPair(a, b);
}

// Keeps only the pairs above in the broadphase's pair cache.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const PhysicsBody& a = bodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const PhysicsBody& b = bodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    return notifiesOverlap(a, b) || needsSolver(a, b);
  }
};

// Gives the solver only its own pairs: trigger overlaps are tested exactly after each step
// instead, and building manifolds for them would be wasted work.
class PhysicsDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    return needsSolver(bodyOf(a), bodyOf(b)) && btCollisionDispatcher::needsCollision(a, b);
  }
};

}  // namespace engine::bullet
