#pragma once
#include <cstdint>
#include <optional>

#include "platform/core/Math.h"

namespace engine {

// The on-screen controls of touch play: a joystick at the bottom left and a jump button at the
// bottom right of the reference canvas. Fingers that land on them are held by them; the rest
// go on to the widgets and the world.
class TouchJoystick {
 public:
  static constexpr Vec2 kStickCentre{260, 260};
  static constexpr float kStickRadius = 160;
  static constexpr Vec2 kJumpCentre{1680, 240};
  static constexpr float kJumpRadius = 120;

  // A finger down at a reference point: true when one of the controls takes it.
  bool press(std::int64_t finger, const Vec2& p);
  void move(std::int64_t finger, const Vec2& p);
  // True when the finger was one of ours.
  bool release(std::int64_t finger);
  bool holds(std::int64_t finger) const { return stickFinger_ == finger || jumpFinger_ == finger; }
  void reset();

  // Stick vector, each axis -1..1, at most length 1 (x right, y up the screen = forward).
  Vec2 stick() const { return stick_; }
  bool jumpHeld() const { return jumpFinger_.has_value(); }
  // Where the knob is drawn (reference pixels).
  Vec2 knob() const { return kStickCentre + stick_ * kStickRadius; }

 private:
  std::optional<std::int64_t> stickFinger_, jumpFinger_;
  Vec2 stick_{0};
};

}  // namespace engine
