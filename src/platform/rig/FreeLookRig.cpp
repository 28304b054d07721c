#include "platform/rig/FreeLookRig.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

namespace engine {

void FreeLookRig::orbit(float yawDelta, float pitchDelta) {
  yaw += yawDelta;
  pitch = std::clamp(pitch + pitchDelta, minPitch, maxPitch);
}

Vec3 FreeLookRig::cameraPosition() const {
  const SceneObject* t = target.get();
  const Vec3 centre = t ? t->position() : object().position();
  Quat frame(1, 0, 0, 0);
  // Lock-to-target turns the orbit with the target's heading; world space keeps world axes.
  if (t && bindingMode == RigBindingMode::LockToTarget) frame = t->rotation();
  const Quat orbitRot = glm::angleAxis(glm::radians(yaw), Vec3(0, 1, 0)) * glm::angleAxis(glm::radians(pitch), Vec3(1, 0, 0));  // positive pitch looks down from above
  const Vec3 back = frame * (orbitRot * Vec3(0, 0, -1));
  return centre + back * distance;
}

void FreeLookRig::describe(TypeInfo<FreeLookRig>& t) {
  t.field("target", &FreeLookRig::target)
      .field("bindingMode", &FreeLookRig::bindingMode)
      .field("distance", &FreeLookRig::distance)
      .field("yaw", &FreeLookRig::yaw)
      .field("pitch", &FreeLookRig::pitch)
      .field("minPitch", &FreeLookRig::minPitch)
      .field("maxPitch", &FreeLookRig::maxPitch);
}

}  // namespace engine
