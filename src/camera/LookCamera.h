#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"

// Development mouse-look: turns while the right mouse button is held; U jumps high above the map.
class LookCamera : public engine::Behaviour {
 public:
  static constexpr float kMaxPitch = 89.5f;  // never quite straight up or down
  float speedNormal = 10;  // not read
  float speedFast = 50;    // not read
  float mouseSensitivityX = 5;
  float mouseSensitivityY = 5;
  float rotY = 0;  // current pitch, degrees

  void onStart() override;
  void onFrame() override;

  static void describe(engine::TypeInfo<LookCamera>& t);
};
