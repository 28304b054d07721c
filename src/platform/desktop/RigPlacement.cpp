#include "platform/desktop/RigPlacement.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/rig/FreeLookRig.h"
#include "platform/world/Physics.h"

namespace engine {

Vec3 rigCameraPosition(const FreeLookRig& rig, const Vec3& targetPosition, const Quat& targetRotation) {
  const float lo = std::min(rig.minPitch, rig.maxPitch), hi = std::max(rig.minPitch, rig.maxPitch);
  const float pitch = glm::radians(std::clamp(rig.pitch, lo, hi));
  float yaw = glm::radians(rig.yaw);
  if (rig.bindingMode == RigBindingMode::LockToTarget) {
    const Vec3 f = targetRotation * Vec3(0, 0, 1);
    if (std::abs(f.x) + std::abs(f.z) > 1e-6f) yaw += std::atan2(f.x, f.z);
  }
  // Yaw 0, pitch 0 is straight behind: (0, 0, -1); yaw turns it clockwise seen from above.
  const Vec3 dir(-std::sin(yaw) * std::cos(pitch), std::sin(pitch), -std::cos(yaw) * std::cos(pitch));
  return targetPosition + dir * rig.distance;
}

namespace {

bool partOf(const SceneObject* o, const SceneObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

// Keeps the camera on the target's side of walls: the orbit is cut short where a solid
// collider (not the target's own, not a trigger) lies between the target and the camera.
Vec3 pullInFrontOfWalls(Engine& engine, const SceneObject& target, const Vec3& from, const Vec3& to) {
  constexpr float kMargin = 0.2f;
  const Vec3 d = to - from;
  const float len = glm::length(d);
  if (len < 1e-4f) return to;
  const Vec3 dir = d / len;
  float start = 0;
  for (int tries = 0; tries < 4; ++tries) {
    auto hit = Physics::raycast(engine, from + dir * start, dir, len - start);
    if (!hit) return to;
    const float at = start + hit->distance;
    if (!partOf(hit->object, &target)) return from + dir * std::max(0.0f, at - kMargin);
    start = at + 0.01f;  // through the target's own body
  }
  return to;
}

}  // namespace

void placeRig(FreeLookRig& rig) {
  SceneObject* target = rig.target.get();
  if (!target) return;
  SceneObject& o = rig.object();
  const Vec3 wanted = rigCameraPosition(rig, target->position(), target->rotation());
  const Vec3 pos = pullInFrontOfWalls(rig.engine(), *target, target->position(), wanted);
  o.setPosition(pos);
  const Vec3 look = target->position() - pos;
  if (glm::length(look) > 1e-5f) o.setRotation(lookRotation(glm::normalize(look)));
}

void placeRigs(Engine& engine) {
  for (auto& root : engine.roots()) {
    if (root->destroyed()) continue;
    std::vector<FreeLookRig*> rigs;
    root->getComponentsInChildren<FreeLookRig>(rigs, false);
    for (FreeLookRig* r : rigs) placeRig(*r);
  }
}

}  // namespace engine
