#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

// Trails a target at an offset given in the target's own axes (or in world axes), stepping
// with the physics clock so it keeps pace with the bodies it follows.
class CameraController : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> target;
  engine::Vec3 lookAtOffset{0, 0, 0};     // point looked at, relative to the target
  engine::Vec3 followPosition{0, 2, -5};  // x right, y up, z forward of the target
  bool useRotation = true;                // offsets in the target's axes (else world axes)
  bool tiltWithSlopes = false;            // roll with the target's up direction
  float followSpeed = 5;                  // follow rate per second
  engine::Vec3 goalPos{0};
  engine::Vec3 finalLookPos{0};
  engine::Ref<engine::Camera> _camera;
  engine::Quat goalRot{1, 0, 0, 0};
  static inline engine::Ref<CameraController> Static;  // the last started rig; nothing reads it

  // p + f * o.z + u * o.y + r * o.x for the target's position and unit axes.
  static engine::Vec3 targetRelativePoint(const engine::SceneObject& t, const engine::Vec3& offset);

  void onStart() override;
  void onPhysicsStep() override { FollowCamera(); }

  void FollowCamera();
  void SetMiningPosition();

  static void describe(engine::TypeInfo<CameraController>& t);

 private:
  bool hasTarget(const char* caller);
  bool warnedNoTarget_ = false;
};
