#pragma once
// Internal to src/platform/physics: the sweeps that move a character capsule.
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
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

// The world's solid bodies (leaf data: the btCollisionObject), static ones apart: the ground's
// huge bounds would otherwise widen every node above it and drag each query through them.
struct SolidSets {
  btDbvt still;
  btDbvt moving;
};

// Kept by the world between moves, so a move allocates nothing.
struct SweepScratch {
  std::vector<const btCollisionObject*> candidates;
  btNodeStack stack;
};

// Moves a capsule by sweeping it through the world, world up being +y. It never penetrates what
// `blocks` accepts: it stops a skin width short of it and slides along it. The solid sets are
// asked once a move, for what the move is likely to reach; each sweep then tests those
// candidates only.
class CharacterSweep {
 public:
  using BlockTest = std::function<bool(const btCollisionObject&)>;

  CharacterSweep(const SolidSets& solids, const btCollisionObject& self, const btConvexShape& shape,
                 const CharacterSettings& settings, BlockTest blocks, SweepScratch& scratch);

  CharacterMoveOutcome move(const btVector3& displacement, bool wasGrounded);

 private:
  struct Hit {
    bool hit = false;
    btScalar fraction = 1;
    btVector3 normal{0, 0, 0};
    const btCollisionObject* object = nullptr;
  };
  Hit sweep(const btVector3& from, const btVector3& to);
  Hit probeDown(const btVector3& from, btScalar length);
  // Every solid body whose bounds meet these.
  void collectCandidates(const btVector3& lo, const btVector3& hi);
  // Collects again, wider, unless the candidates already cover these bounds.
  void cover(const btVector3& lo, const btVector3& hi);
  // Moves `pos` along `motion` up to the hit, keeping the skin width; returns what was left.
  btVector3 advance(btVector3& pos, const btVector3& motion, const Hit& hit) const;
  bool walkable(const btVector3& normal) const;
  void slideHorizontal(btVector3& pos, btVector3 motion, bool canStep, CharacterMoveOutcome& out);
  bool tryStepUp(btVector3& pos, const btVector3& motion, btVector3& left,
                 CharacterMoveOutcome& out);
  void moveVertical(btVector3& pos, btScalar distance, CharacterMoveOutcome& out);

  const SolidSets& solids_;
  const btCollisionObject& self_;
  const btConvexShape& shape_;
  const CharacterSettings& settings_;
  BlockTest blocks_;
  btQuaternion rotation_;
  btScalar minWalkableY_;
  std::vector<const btCollisionObject*>& candidates_;
  btNodeStack& stack_;
  btDbvtVolume collected_;
};

}  // namespace engine::bullet
