/*
 * Each physics step moves the rig part of the way to a goal point near the target, then turns it
 * to face a look point. Both points are worked out anew from the target's current pose. Starting
 * places the rig at its offset at once, and later steps ease. Without a target the rig stays where
 * it is.
 */
#include "camera/CameraController.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using engine::Vec3;

Vec3 CameraController::targetRelativePoint(const engine::SceneObject& t, const Vec3& o) {
  return t.position() + t.forward() * o.z + t.up() * o.y + t.right() * o.x;
}

bool CameraController::hasTarget(const char* caller) {
  if (target) return true;
  // Once per rig: a missing target is a scene error, not worth a line every step.
  if (!warnedNoTarget_) engine::logWarning(std::string("CameraController.") + caller + " on " + object().path() + ": no target set");
  warnedNoTarget_ = true;
  return false;
}

void CameraController::onStart() {
  Static = this;
  _camera = object().getComponent<engine::Camera>();
  // The start placement always uses the target's axes, whatever useRotation says.
  if (hasTarget("onStart")) object().setPosition(targetRelativePoint(*target, followPosition));
}

void CameraController::FollowCamera() {
  if (!hasTarget("FollowCamera")) return;
  const engine::SceneObject& t = *target;
  if (useRotation) {
    goalPos = targetRelativePoint(t, followPosition);
    finalLookPos = targetRelativePoint(t, lookAtOffset);
  } else {
    // Plain addition keeps the offset fixed in the world, so the rig does not swing round when the
    // target turns.
    goalPos = t.position() + followPosition;
    finalLookPos = t.position() + lookAtOffset;
  }
  // At the default speed of 5 a 0.02 s step covers 0.1 of the gap; the clamp stops a long step
  // from overshooting the goal.
  const float step = engine::clamp01(followSpeed * engine().time().deltaTime());
  object().setPosition(glm::mix(object().position(), goalPos, step));
  if (tiltWithSlopes) {
    // Aims from the position just set, so the move has to come first.
    goalRot = engine::lookRotation(finalLookPos - object().position(), t.up());
    object().setRotation(engine::nlerp(object().rotation(), goalRot, followSpeed * 0.05f));
  } else {
    object().lookAt(finalLookPos, Vec3(0, 1, 0));
  }
}

// Snaps without easing, in the target's axes even when useRotation is off; the zeroed rotation
// lasts until the next FollowCamera.
void CameraController::SetMiningPosition() {
  if (!hasTarget("SetMiningPosition")) return;
  object().setPosition(targetRelativePoint(*target, followPosition));
  object().setEulerAngles(Vec3(0));
}

void CameraController::describe(engine::TypeInfo<CameraController>& t) {
  t.field("target", &CameraController::target)
      .field("lookAtOffset", &CameraController::lookAtOffset)
      .field("followPosition", &CameraController::followPosition)
      .field("useRotation", &CameraController::useRotation)
      .field("tiltWithSlopes", &CameraController::tiltWithSlopes)
      .field("followSpeed", &CameraController::followSpeed)
      .op("FollowCamera", &CameraController::FollowCamera)
      .op("SetMiningPosition", &CameraController::SetMiningPosition);
}
