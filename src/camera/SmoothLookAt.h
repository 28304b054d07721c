#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// Turns its object smoothly towards a target, a tenth of a second's worth each frame.
class SmoothLookAt : public engine::Behaviour {
 public:
  float Distance = 1000;  // not read
  engine::Ref<engine::SceneObject> target;
  float timeAIattack = 0;  // not read

  void onFrame() override;

  static void describe(engine::TypeInfo<SmoothLookAt>& t);
};
