#pragma once
// Internal to src/platform/physics: the sweeps that move a character capsule.
#include <btBulletCollisionCommon.h>

#include <functional>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace engine::bullet {

struct CharacterMoveOutcome {
  btVector3 origin;  // the capsule's new centre
  bool grounded = false;
  std::vector<const btCollisionObject*> touched;  // in the order met, may repeat
};

// Moves a capsule by sweeping it through the world, world up being +y. It never penetrates what
// `blocks` accepts: it stops a skin width short of it and slides along it.
class CharacterSweep {
 public:
  using BlockTest = std::function<bool(const btCollisionObject&)>;

  CharacterSweep(btCollisionWorld& world, const btCollisionObject& self, const btConvexShape& shape,
                 const CharacterSettings& settings, BlockTest blocks);

  CharacterMoveOutcome move(const btVector3& displacement, bool wasGrounded);

 private:
  struct Hit {
    bool hit = false;
    btScalar fraction = 1;
    btVector3 normal{0, 0, 0};
    const btCollisionObject* object = nullptr;
  };
  Hit sweep(const btVector3& from, const btVector3& to) const;
  Hit probeDown(const btVector3& from, btScalar length) const;
  void collectCandidates(const btVector3& lo, const btVector3& hi) const;
  // Moves `pos` along `motion` up to the hit, keeping the skin width; returns what was left.
  btVector3 advance(btVector3& pos, const btVector3& motion, const Hit& hit) const;
  bool walkable(const btVector3& normal) const;
  void slideHorizontal(btVector3& pos, btVector3 motion, bool canStep, CharacterMoveOutcome& out);
  bool tryStepUp(btVector3& pos, const btVector3& motion, btVector3& left,
                 CharacterMoveOutcome& out);
  void moveVertical(btVector3& pos, btScalar distance, CharacterMoveOutcome& out);

  btBroadphaseInterface& broadphase_;
  const btCollisionObject& self_;
  const btConvexShape& shape_;
  const CharacterSettings& settings_;
  BlockTest blocks_;
  btQuaternion rotation_;
  btScalar minWalkableY_;
  mutable std::vector<const btCollisionObject*> candidates_;
};

}  // namespace engine::bullet
