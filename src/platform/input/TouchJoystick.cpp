/*
 * Gives each control at most one finger, by id; the control keeps it until release or reset,
 * however far it slides.
 */
#include "platform/input/TouchJoystick.h"

namespace engine {

bool TouchJoystick::press(std::int64_t finger, const Vec2& p) {
  // The stick answers a little outside its ring, so a thumb that lands near it still steers.
  if (!stickFinger_ && glm::length(p - kStickCentre) <= kStickRadius * 1.3f) {
    stickFinger_ = finger;
    // Ownership is set first because move() ignores other fingers; the stick then steers from the
    // landing point at once.
    move(finger, p);
    return true;
  }
  if (!jumpFinger_ && glm::length(p - kJumpCentre) <= kJumpRadius) {
    jumpFinger_ = finger;
    return true;
  }
  return false;
}

void TouchJoystick::move(std::int64_t finger, const Vec2& p) {
  if (stickFinger_ != finger) return;
  Vec2 v = (p - kStickCentre) / kStickRadius;
  const float len = glm::length(v);
  // A finger at (580, 260) gives (2, 0), cut to (1, 0); shorter pushes keep their length.
  if (len > 1) v /= len;
  stick_ = v;
}

bool TouchJoystick::release(std::int64_t finger) {
  if (stickFinger_ == finger) {
    stickFinger_.reset();
    stick_ = Vec2(0);
    return true;
  }
  if (jumpFinger_ == finger) {
    jumpFinger_.reset();
    return true;
  }
  return false;
}

void TouchJoystick::reset() {
  stickFinger_.reset();
  jumpFinger_.reset();
  stick_ = Vec2(0);
}

}  // namespace engine
