#pragma once
#include <string>

struct _SDL_Haptic;

namespace engine {

// The device's vibration through SDL's haptic API: the phone's vibrator on Android, a
// force-feedback gamepad or other haptic device on the desktop. Without one a buzz does nothing.
class Rumble {
 public:
  // Opens the first haptic device that can rumble.
  Rumble();
  ~Rumble();
  Rumble(const Rumble&) = delete;
  Rumble& operator=(const Rumble&) = delete;

  bool available() const { return haptic_ != nullptr; }
  // One short buzz; false when there is nothing to buzz or the device refused.
  bool buzz();

 private:
  bool subsystem_ = false;
  _SDL_Haptic* haptic_ = nullptr;
};

}  // namespace engine
