/*
 * Adds pointer movement to the object's local yaw and to a stored pitch while the button is held,
 * and writes both back with no roll.
 */
#include "camera/LookCamera.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/world/RigidBody.h"

void LookCamera::onStart() {
  // The body must not fight the look rotation.
  if (auto* body = object().getComponent<engine::RigidBody>()) body->freezeRotation = true;
}

void LookCamera::onFrame() {
  const engine::Input& in = engine().input();
  if (in.pointerButton(1)) {
    const float yaw = object().localEulerAngles().y + in.axis("Mouse X") * mouseSensitivityX;
    // The pitch builds up in rotY: from 89, a movement of 0.4 at sensitivity 5 would give 91 and
    // is held at 89.5.
    rotY = std::clamp(rotY + in.axis("Mouse Y") * mouseSensitivityY, -kMaxPitch, kMaxPitch);
    object().setLocalEulerAngles(engine::Vec3(-rotY, yaw, 0));
  }
  // Tested outside the button check, so it works without the mouse.
  if (in.key("U")) object().setLocalPosition(engine::Vec3(0, 3500, 0));
}

void LookCamera::describe(engine::TypeInfo<LookCamera>& t) {
  t.field("speedNormal", &LookCamera::speedNormal)
      .field("speedFast", &LookCamera::speedFast)
      .field("mouseSensitivityX", &LookCamera::mouseSensitivityX)
      .field("mouseSensitivityY", &LookCamera::mouseSensitivityY)
      .field("rotY", &LookCamera::rotY);
}
