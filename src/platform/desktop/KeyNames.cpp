/*
 * Turns key states and raw gamepad axes into stick values of at most 1.
 */
#include "platform/desktop/KeyNames.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vec2 stickFromKeys(bool up, bool down, bool left, bool right) {
  Vec2 v(float(right) - float(left), float(up) - float(down));
  const float len = glm::length(v);
  return len > 1 ? v / len : v;
}

float gamepadAxis(int raw, float deadZone) {
  const float v = std::clamp(float(raw) / 32767.0f, -1.0f, 1.0f);
  const float a = std::abs(v);
  if (a <= deadZone) return 0;
  // With deadZone 0.2, 0.6 becomes 0.4 / 0.8 = 0.5, and full tilt stays 1.
  return std::copysign((a - deadZone) / (1 - deadZone), v);
}

}  // namespace engine
