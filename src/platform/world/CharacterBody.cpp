#include "platform/world/CharacterBody.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/world/PhysicsSystem.h"

namespace engine {

Shape CharacterBody::shape() const { return CapsuleShape{radius, std::max(height, 2 * radius), center}; }

CharacterSettings CharacterBody::settings() const {
  CharacterSettings s;
  s.stepHeight = stepOffset;
  s.maxSlopeDegrees = slopeLimit;
  return s;
}

CharacterMove CharacterBody::move(const Vec3& displacement) {
  auto* sys = engine().system<PhysicsSystem>();
  if (!sys || body() == kNoBody || !enabled()) {
    logWarning("CharacterBody::move on " + object().path() + ": no body in the world (inactive or disabled)");
    return {};
  }
  const Vec3 start = object().position();
  MoveResult r;
  // Behaviours move their bodies; the sweeps are physics' share of the frame all the same.
  engine().profile().time(Share::Physics, [&] {
    sys->refresh(*this);  // the game may have moved the object or changed the capsule since
    r = sys->world().moveCharacter(body(), displacement);
    object().setPosition(r.position);
    sys->noteMoved(*this);
  });
  grounded_ = r.grounded;

  // The world reports bodies, not normals: the flags compare what was asked with what happened.
  constexpr float kSlack = 1e-3f;
  const Vec3 done = r.position - start;
  CharacterMove out;
  out.grounded = r.grounded;
  const float askedFlat = glm::length(Vec2(displacement.x, displacement.z));
  const float doneFlat = glm::length(Vec2(done.x, done.z));
  if (askedFlat > kSlack && doneFlat < askedFlat - kSlack) out.flags |= CollisionSides;
  if (displacement.y > kSlack && done.y < displacement.y - kSlack) out.flags |= CollisionAbove;
  if (r.grounded) out.flags |= CollisionBelow;
  return out;
}

void CharacterBody::warp(const Vec3& worldPosition) {
  object().setPosition(worldPosition);
  if (auto* sys = engine().system<PhysicsSystem>(); sys && body() != kNoBody) sys->refresh(*this);
}

}  // namespace engine
