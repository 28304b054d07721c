/*
 * Eases the heading and the height separately, then rebuilds the position from them, so the
 * horizontal distance to the target is exact on each frame and only the angle and height lag.
 */
#include "camera/SmoothFollowCamera.h"

#include "platform/core/Engine.h"

using engine::Vec3;

void SmoothFollowCamera::onLateFrame() {
  if (!target) return;
  const engine::SceneObject& t = *target;
  const float dt = engine().time().deltaTime();
  const float wantedYaw = t.eulerAngles().y;
  const float wantedHeight = t.position().y + height;
  // lerpAngle takes the shorter way: 350 to 10 turns +20 through 0.
  const float yaw = engine::lerpAngle(object().eulerAngles().y, wantedYaw, rotationDamping * dt);
  const float currentHeight = object().position().y;
  // With damping 3 and a 0.02 s frame, a rise from 10 to 20 covers 0.06 of the gap and gives 10.6.
  const float newHeight = currentHeight + (wantedHeight - currentHeight) * engine::clamp01(heightDamping * dt);
  const Vec3 back = glm::angleAxis(glm::radians(yaw), Vec3(0, 1, 0)) * Vec3(0, 0, 1);
  Vec3 p = t.position() - back * distance;
  // The subtraction above leaves p at the target's own height, so the eased height replaces it
  // before the aim is taken.
  p.y = newHeight;
  object().setPosition(p);
  object().lookAt(t.position());
}

void SmoothFollowCamera::describe(engine::TypeInfo<SmoothFollowCamera>& t) {
  t.field("target", &SmoothFollowCamera::target)
      .field("distance", &SmoothFollowCamera::distance)
      .field("height", &SmoothFollowCamera::height)
      .field("heightDamping", &SmoothFollowCamera::heightDamping)
      .field("rotationDamping", &SmoothFollowCamera::rotationDamping);
}
