/*
 * Finds one haptic device at construction, keeps it open for the object's life and plays a fixed
 * rumble on it; without a device the object still works and buzz() returns false.
 */
#include "platform/desktop/Rumble.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace engine {

namespace {
// About what a phone's default vibration lasts.
constexpr float kStrength = 1.0f;
constexpr Uint32 kMilliseconds = 400;
}  // namespace

Rumble::Rumble() {
  subsystem_ = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
  if (!subsystem_) {
    logDebug(std::string("no haptic devices: ") + SDL_GetError());
    return;
  }
  for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
    SDL_Haptic* h = SDL_HapticOpen(i);
    if (!h) continue;
    // The rumble effect must be initialized before it can be played, so a device that fails here
    // is closed and the next one tried.
    if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
      haptic_ = h;
      logDebug(std::string("vibration through haptic device \"") + (SDL_HapticName(i) ? SDL_HapticName(i) : "?") + "\"");
    } else {
      SDL_HapticClose(h);
    }
  }
}

Rumble::~Rumble() {
  // The device is closed before its subsystem shuts down.
  if (haptic_) SDL_HapticClose(haptic_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool Rumble::buzz() { return haptic_ && SDL_HapticRumblePlay(haptic_, kStrength, kMilliseconds) == 0; }

}  // namespace engine
