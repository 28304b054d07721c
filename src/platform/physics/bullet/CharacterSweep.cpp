#include "platform/physics/bullet/CharacterSweep.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkConvexCast.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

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

// Bodies of the solid set whose bounds meet the query's bounds.
struct CandidateCollector : btDbvt::ICollide {
  CandidateCollector(const btCollisionObject& self, const CharacterSweep::BlockTest& blocks,
                     std::vector<const btCollisionObject*>& out)
      : self(self), blocks(blocks), out(out) {}
  void Process(const btDbvtNode* leaf) override {
    const auto* object = static_cast<const btCollisionObject*>(leaf->data);
    if (object != &self && blocks(*object)) out.push_back(object);
  }
  const btCollisionObject& self;
  const CharacterSweep::BlockTest& blocks;
  std::vector<const btCollisionObject*>& out;
};

}  // namespace

CharacterSweep::CharacterSweep(const SolidSets& solids, const btCollisionObject& self,
                               const btConvexShape& shape, const CharacterSettings& settings,
                               BlockTest blocks, SweepScratch& scratch)
    : solids_(solids),
      self_(self),
      shape_(shape),
      settings_(settings),
      blocks_(std::move(blocks)),
      rotation_(self.getWorldTransform().getRotation()),
      minWalkableY_(std::cos(glm::radians(settings.maxSlopeDegrees))),
      candidates_(scratch.candidates),
      stack_(scratch.stack) {}

CharacterSweep::Hit CharacterSweep::sweep(const btVector3& from, const btVector3& to) {
  if ((to - from).length2() < kTiny * kTiny) return {};
  const btTransform start(rotation_, from), end(rotation_, to);
  btVector3 lo0, hi0, lo1, hi1;
  shape_.getAabb(start, lo0, hi0);
  shape_.getAabb(end, lo1, hi1);
  lo0.setMin(lo1);
  hi0.setMax(hi1);
  cover(lo0, hi0);

  const btVector3 direction = (to - from).normalized();
  Hit best;
  for (const btCollisionObject* object : candidates_) {
    const auto* other = static_cast<const btConvexShape*>(object->getCollisionShape());
    const btTransform& at = object->getWorldTransform();
    // The broadphase bounds are padded; the exact ones spare the narrow phase for the ground
    // a skin width below a capsule that walks over it.
    btVector3 lo, hi;
    other->getAabb(at, lo, hi);
    if (!TestAabbAgainstAabb2(lo0, hi0, lo, hi)) continue;
    btVoronoiSimplexSolver simplex;
    btGjkConvexCast cast(&shape_, other, &simplex);
    btConvexCast::CastResult result;
    if (!cast.calcTimeOfImpact(start, end, at, at, result)) continue;
    if (result.m_fraction >= best.fraction || result.m_normal.length2() < kTiny) continue;
    const btVector3 normal = result.m_normal.normalized();
    if (normal.dot(direction) > -kGrazing) continue;
    best = Hit{true, result.m_fraction, normal, object};
  }
  return best;
}

void CharacterSweep::collectCandidates(const btVector3& lo, const btVector3& hi) {
  candidates_.clear();
  collected_ = btDbvtVolume::FromMM(lo, hi);
  CandidateCollector collect(self_, blocks_, candidates_);
  for (const btDbvt* set : {&solids_.still, &solids_.moving})
    set->collideTVNoStackAlloc(set->m_root, collected_, stack_, collect);
}

void CharacterSweep::cover(const btVector3& lo, const btVector3& hi) {
  if (collected_.Contain(btDbvtVolume::FromMM(lo, hi))) return;
  btVector3 wideLo = collected_.Mins(), wideHi = collected_.Maxs();
  wideLo.setMin(lo);
  wideHi.setMax(hi);
  collectCandidates(wideLo, wideHi);
}

// The distance d to a convex body can shrink at most as fast as the motion along the normal, so
// moving d / (normal . down) never penetrates it, and is exact for flat ground. One closest-point
// query instead of an iterated cast: this probe runs on every move of every character.
CharacterSweep::Hit CharacterSweep::probeDown(const btVector3& from, btScalar length) {
  const btTransform start(rotation_, from);
  btVector3 lo, hi;
  shape_.getAabb(start, lo, hi);
  lo -= kUp * length;
  cover(lo, hi);
  Hit best;
  btScalar bestTravel = length;
  for (const btCollisionObject* object : candidates_) {
    const auto* other = static_cast<const btConvexShape*>(object->getCollisionShape());
    const btTransform& at = object->getWorldTransform();
    btVector3 olo, ohi;
    other->getAabb(at, olo, ohi);
    if (!TestAabbAgainstAabb2(lo, hi, olo, ohi)) continue;
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver penetration;
    btGjkPairDetector detector(&shape_, other, &simplex, &penetration);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = start;
    input.m_transformB = at;
    btPointCollector closest;
    detector.getClosestPoints(input, closest, nullptr);
    if (!closest.m_hasResult) continue;
    const btVector3 normal = closest.m_normalOnBInWorld.normalized();
    const btScalar approach = normal.dot(kUp);  // how fast moving down closes the gap
    if (approach <= kGrazing) continue;
    const btScalar travel = std::max(btScalar(0), closest.m_distance) / approach;
    if (travel > bestTravel || (best.hit && travel == bestTravel)) continue;
    bestTravel = travel;
    best = Hit{true, travel / length, normal, object};
  }
  return best;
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
  // One broadphase query for what a usual move reaches: all of its motion on every axis, a step up
  // and back down, and the probe's skin widths. A sweep that reaches farther widens the set.
  const btVector3 a = displacement.absolute();
  const btScalar reach = a.x() + a.y() + a.z() + 2 * settings_.stepHeight + 3 * settings_.skinWidth;
  btVector3 lo, hi;
  shape_.getAabb(btTransform(rotation_, pos), lo, hi);
  collectCandidates(lo - btVector3(reach, reach, reach), hi + btVector3(reach, reach, reach));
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
  left =
      forward.hit ? slideAlong(rest, forward.normal, walkable(forward.normal)) : btVector3(0, 0, 0);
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
    const Hit hit = probeDown(pos, probe);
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
