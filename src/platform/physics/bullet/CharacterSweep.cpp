#include "platform/physics/bullet/CharacterSweep.h"

#include <algorithm>
#include <cmath>

namespace engine::bullet {
namespace {

constexpr int kMaxSlides = 4;
constexpr btScalar kTiny = btScalar(1e-6);
// A hit whose normal is within this of perpendicular to the motion does not block it: the capsule
// is sliding along that surface (for example walking over the ground it rests on).
constexpr btScalar kGrazing = btScalar(1e-3);
const btVector3 kUp(0, 1, 0);

// Closest solid hit along the sweep, ignoring the capsule itself and surfaces it moves away from.
class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  SweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject& self,
                const CharacterSweep::BlockTest& blocks)
      : ClosestConvexResultCallback(from, to), self_(self), blocks_(blocks),
        direction_((to - from).normalized()) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != &self_ && blocks_(*object);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                           bool normalInWorldSpace) override {
    const btVector3 normal =
        normalInWorldSpace
            ? result.m_hitNormalLocal
            : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    if (normal.dot(direction_) > -kGrazing) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
  }

 private:
  const btCollisionObject& self_;
  const CharacterSweep::BlockTest& blocks_;
  btVector3 direction_;
};

}  // namespace

CharacterSweep::CharacterSweep(const btCollisionWorld& world, const btCollisionObject& self,
                               const btConvexShape& shape, const CharacterSettings& settings,
                               BlockTest blocks)
    : world_(world), self_(self), shape_(shape), settings_(settings), blocks_(std::move(blocks)),
      rotation_(self.getWorldTransform().getRotation()),
      minWalkableY_(std::cos(glm::radians(settings.maxSlopeDegrees))) {}

CharacterSweep::Hit CharacterSweep::sweep(const btVector3& from, const btVector3& to) const {
  if ((to - from).length2() < kTiny * kTiny) return {};
  SweepCallback callback(from, to, self_, blocks_);
  world_.convexSweepTest(&shape_, btTransform(rotation_, from), btTransform(rotation_, to), callback);
  if (!callback.hasHit()) return {};
  btVector3 normal = callback.m_hitNormalWorld;
  if (normal.length2() > kTiny) normal.normalize();
  return Hit{true, callback.m_closestHitFraction, normal, callback.m_hitCollisionObject};
}

btVector3 CharacterSweep::advance(btVector3& pos, const btVector3& motion, const Hit& hit) const {
  const btScalar length = motion.length();
  if (length < kTiny) return btVector3(0, 0, 0);
  const btScalar travel = std::max(btScalar(0), hit.fraction * length - settings_.skinWidth);
  const btVector3 done = motion * (travel / length);
  pos += done;
  return motion - done;
}

bool CharacterSweep::walkable(const btVector3& normal) const {
  return normal.dot(kUp) >= minWalkableY_;
}

CharacterMoveOutcome CharacterSweep::move(const btVector3& displacement, bool wasGrounded) {
  CharacterMoveOutcome out;
  btVector3 pos = self_.getWorldTransform().getOrigin();
  const btScalar vertical = displacement.dot(kUp);
  slideHorizontal(pos, displacement - kUp * vertical, wasGrounded, out);
  moveVertical(pos, vertical, out);
  out.origin = pos;
  return out;
}

namespace {
btVector3 horizontal(const btVector3& v) { return v - kUp * v.dot(kUp); }

// What is left of a motion blocked by a surface. Walkable ground is followed up its slope at the
// same horizontal speed, so ramps and rounded ledges do not slow the walk; steeper surfaces are
// walls that keep only the horizontal motion parallel to them.
btVector3 slideAlong(const btVector3& left, const btVector3& normal, bool walkableSurface) {
  if (walkableSurface) {
    btVector3 along = left - normal * left.dot(normal);
    const btScalar wanted = horizontal(left).length();
    const btScalar got = horizontal(along).length();
    if (got > kTiny) along *= wanted / got;
    return along;
  }
  const btVector3 flat = horizontal(normal);
  const btVector3 n = flat.length2() > kTiny ? flat.normalized() : normal;
  return left - n * left.dot(n);
}
}  // namespace

void CharacterSweep::slideHorizontal(btVector3& pos, btVector3 motion, bool canStep,
                                     CharacterMoveOutcome& out) {
  const btVector3 wanted = motion;
  for (int i = 0; i < kMaxSlides && motion.length2() > kTiny * kTiny; ++i) {
    const Hit hit = sweep(pos, pos + motion);
    if (!hit.hit) {
      pos += motion;
      return;
    }
    out.touched.push_back(hit.object);
    btVector3 left = advance(pos, motion, hit);
    const bool ground = walkable(hit.normal);
    if (canStep && !ground && settings_.stepHeight > 0) {
      canStep = false;  // one ledge per move
      if (tryStepUp(pos, left, left, out)) {
        motion = left;
        continue;
      }
    }
    motion = slideAlong(left, hit.normal, ground);
    if (motion.dot(wanted) <= 0) return;  // a corner: sliding would turn back
  }
}

bool CharacterSweep::tryStepUp(btVector3& pos, const btVector3& motion, btVector3& left,
                               CharacterMoveOutcome& out) {
  const btVector3 lift = kUp * settings_.stepHeight;
  btVector3 lifted = pos;
  const Hit up = sweep(pos, pos + lift);
  if (up.hit)
    advance(lifted, lift, up);
  else
    lifted += lift;
  const btScalar raised = (lifted - pos).dot(kUp);
  if (raised <= settings_.skinWidth) return false;

  btVector3 stepped = lifted;
  const Hit forward = sweep(lifted, lifted + motion);
  btVector3 rest(0, 0, 0);
  if (forward.hit)
    rest = advance(stepped, motion, forward);
  else
    stepped += motion;
  if ((stepped - lifted).length2() < settings_.skinWidth * settings_.skinWidth) return false;

  const btVector3 drop = -kUp * raised;
  const Hit down = sweep(stepped, stepped + drop);
  if (down.hit) {
    if (!walkable(down.normal)) return false;  // that would stand us on a wall's top edge
    advance(stepped, drop, down);
    out.touched.push_back(down.object);
  } else {
    stepped += drop;
  }
  if (forward.hit) out.touched.push_back(forward.object);
  pos = stepped;
  left = forward.hit ? slideAlong(rest, forward.normal, walkable(forward.normal))
                     : btVector3(0, 0, 0);
  return true;
}

void CharacterSweep::moveVertical(btVector3& pos, btScalar distance, CharacterMoveOutcome& out) {
  if (distance > 0) {
    const btVector3 motion = kUp * distance;
    const Hit hit = sweep(pos, pos + motion);
    if (!hit.hit) {
      pos += motion;
      return;
    }
    out.touched.push_back(hit.object);
    advance(pos, motion, hit);
    return;
  }
  // Downwards (or standing): probe two skin widths further than the motion, so a capsule resting
  // on the ground reports grounded even when this step's fall is shorter than its skin gap.
  btScalar remaining = -distance;
  for (int i = 0; i < kMaxSlides; ++i) {
    const btScalar probe = remaining + 2 * settings_.skinWidth;
    const Hit hit = sweep(pos, pos - kUp * probe);
    if (!hit.hit) {
      pos -= kUp * remaining;
      return;
    }
    const btScalar gap = hit.fraction * probe;
    const btScalar travel = std::clamp(gap - settings_.skinWidth, btScalar(0), remaining);
    pos -= kUp * travel;
    remaining -= travel;
    out.touched.push_back(hit.object);
    if (walkable(hit.normal)) {
      out.grounded = true;
      return;
    }
    // A steep slope: slide down along it with what is left of the fall.
    if (remaining <= kTiny) return;
    btVector3 slide = -kUp * remaining;
    slide -= hit.normal * slide.dot(hit.normal);
    const Hit along = sweep(pos, pos + slide);
    if (along.hit) {
      out.touched.push_back(along.object);
      advance(pos, slide, along);
      return;
    }
    pos += slide;
    remaining += slide.dot(kUp);  // slide.y is negative: the fall it covered
    if (remaining <= kTiny) return;
  }
}

}  // namespace engine::bullet
