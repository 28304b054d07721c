#include "platform/rig/FreeLookRig.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/world/Physics.h"

namespace engine {

namespace {

bool partOf(const SceneObject* o, const SceneObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

// How far along the way from `from` to `to` is clear of solid colliders (not the target's own,
// not triggers), less a margin, as a fraction of the way.
float clearFraction(Engine& engine, const SceneObject& target, const Vec3& from, const Vec3& to, std::uint32_t layers) {
  constexpr float kMargin = 0.2f;
  const Vec3 d = to - from;
  const float len = glm::length(d);
  if (len < 1e-4f) return 1;
  const Vec3 dir = d / len;
  float start = 0;
  for (int tries = 0; tries < 4; ++tries) {
    auto hit = Physics::raycast(engine, from + dir * start, dir, len - start, layers);
    if (!hit) return 1;
    const float at = start + hit->distance;
    if (!partOf(hit->object, &target)) return std::max(0.0f, at - kMargin) / len;
    start = at + 0.01f;  // through the target's own body
  }
  return 1;
}

// Keeps the camera on the target's side of walls, and its picture out of them: besides the
// line to the camera, four lines to points around it as far out as the corners of the
// camera's near plane; the orbit is cut short where the first of them meets a solid.
Vec3 pullInFrontOfWalls(Engine& engine, const SceneObject& target, const Vec3& from, const Vec3& to, std::uint32_t layers) {
  constexpr float kNearPlaneReach = 0.3f;
  const Vec3 d = to - from;
  if (glm::length(d) < 1e-4f) return to;
  const Vec3 dir = glm::normalize(d);
  Vec3 side = glm::cross(dir, Vec3(0, 1, 0));
  side = glm::length(side) > 1e-4f ? glm::normalize(side) : Vec3(1, 0, 0);
  const Vec3 up = glm::cross(side, dir);
  float f = clearFraction(engine, target, from, to, layers);
  for (const Vec3& off : {side, -side, up, -up}) f = std::min(f, clearFraction(engine, target, from, to + off * kNearPlaneReach, layers));
  return from + d * f;
}

}  // namespace

void FreeLookRig::orbit(float yawDelta, float pitchDelta) {
  yaw += yawDelta;
  pitch = std::clamp(pitch + pitchDelta, std::min(minPitch, maxPitch), std::max(minPitch, maxPitch));
}

Vec3 FreeLookRig::orbitPosition(const Vec3& targetPosition, const Quat& targetRotation) const {
  const float lo = std::min(minPitch, maxPitch), hi = std::max(minPitch, maxPitch);
  const float p = glm::radians(std::clamp(pitch, lo, hi));
  float y = glm::radians(yaw);
  if (bindingMode == RigBindingMode::LockToTarget) {
    const Vec3 f = targetRotation * Vec3(0, 0, 1);
    if (std::abs(f.x) + std::abs(f.z) > 1e-6f) y += std::atan2(f.x, f.z);
  }
  // Yaw 0, pitch 0 is straight behind: (0, 0, -1); yaw turns it clockwise seen from above.
  const Vec3 dir(-std::sin(y) * std::cos(p), std::sin(p), -std::cos(y) * std::cos(p));
  return targetPosition + dir * distance;
}

Vec3 FreeLookRig::focus() const {
  const SceneObject* t = target.get();
  return t ? t->position() + Vec3(0, targetHeight, 0) : object().position();
}

Vec3 FreeLookRig::cameraPosition() const {
  const SceneObject* t = target.get();
  if (!t) return object().position();
  return orbitPosition(focus(), t->rotation());
}

void FreeLookRig::place() {
  SceneObject* t = target.get();
  if (!t) return;
  SceneObject& o = object();
  const Vec3 centre = focus();
  const Vec3 orbitAt = cameraPosition();
  const float clear = glm::length(pullInFrontOfWalls(engine(), *t, centre, orbitAt, obstacleLayers.bits) - centre);
  // Every point nearer than `clear` on the way out is free of walls too, so easing out is safe.
  if (reach_ < 0 || clear <= reach_) {
    reach_ = clear;
  } else {
    const float dt = float(engine().time().unscaledDeltaTime());
    reach_ += (clear - reach_) * (1.0f - std::exp(-kEaseOutPerSecond * dt));
  }
  const Vec3 out = orbitAt - centre;
  const Vec3 pos = glm::length(out) > 1e-5f ? centre + glm::normalize(out) * reach_ : orbitAt;
  o.setPosition(pos);
  const Vec3 look = centre - pos;
  if (glm::length(look) > 1e-5f) o.setRotation(lookRotation(glm::normalize(look)));
}

void FreeLookRig::describe(TypeInfo<FreeLookRig>& t) {
  t.field("target", &FreeLookRig::target)
      .field("bindingMode", &FreeLookRig::bindingMode)
      .field("distance", &FreeLookRig::distance)
      .field("yaw", &FreeLookRig::yaw)
      .field("pitch", &FreeLookRig::pitch)
      .field("minPitch", &FreeLookRig::minPitch)
      .field("maxPitch", &FreeLookRig::maxPitch)
      .field("targetHeight", &FreeLookRig::targetHeight)
      .field("obstacleLayers", &FreeLookRig::obstacleLayers);
}

}  // namespace engine
