#pragma once
#include <set>
#include <string>

#include "platform/core/Math.h"

namespace engine {

// The device the player used last: prompts name its keys or buttons.
enum class InputDevice { Touch, Mouse, Keyboard, Gamepad };

// Keys by name ("Escape" is also the phone's back key; "Space", "W", "C", "U", "Left", ...).
// Held, pressed this frame and released this frame; the pointer's buttons and per-frame
// motion ("Mouse X", "Mouse Y"); the on-screen joystick and the jump button.
class Input {
 public:
  bool key(const std::string& name) const { return held_.count(name) != 0; }
  bool keyPressed(const std::string& name) const { return pressed_.count(name) != 0; }
  bool keyReleased(const std::string& name) const { return released_.count(name) != 0; }
  void pressKey(const std::string& name);
  void releaseKey(const std::string& name);

  bool pointerButton(int button = 0) const { return pointerHeld_[clampButton(button)]; }
  bool pointerPressed(int button = 0) const { return pointerPressed_[clampButton(button)]; }
  bool pointerReleased(int button = 0) const { return pointerReleased_[clampButton(button)]; }
  void setPointerButton(int button, bool down);
  Vec2 pointerPosition() const { return pointer_; }
  void movePointer(const Vec2& screenPosition);
  // "Mouse X" / "Mouse Y": pointer motion this frame, in the axis units of the pointer.
  float axis(const std::string& name) const;

  // Joystick vector (x right, y forward), each in -1..1.
  Vec2 stick() const { return stick_; }
  void setStick(const Vec2& s);

  InputDevice lastDevice() const { return lastDevice_; }
  void setLastDevice(InputDevice d) { lastDevice_ = d; }

  // Called by the engine when a frame ends: clears the per-frame edges.
  void endFrame();

 private:
  static int clampButton(int b) { return b < 0 ? 0 : (b > 2 ? 2 : b); }
  std::set<std::string> held_, pressed_, released_;
  bool pointerHeld_[3] = {false, false, false};
  bool pointerPressed_[3] = {false, false, false};
  bool pointerReleased_[3] = {false, false, false};
  Vec2 pointer_{0}, pointerDelta_{0};
  Vec2 stick_{0};
  InputDevice lastDevice_ = InputDevice::Touch;
};

}  // namespace engine
