#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// Chases a target's heading and height with damping, from `distance` metres behind it.
class SmoothFollowCamera : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> target;
  float distance = 15;
  float height = 5;
  float heightDamping = 3;
  float rotationDamping = 3;

  // After the frame's movement, so the camera sees where the target ended up.
  void onLateFrame() override;

  static void describe(engine::TypeInfo<SmoothFollowCamera>& t);
};
