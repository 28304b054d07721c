/*
 * Loads a gamepad mapping file through the asset store into SDL; a missing file is skipped
 * silently, while a failed read or parse logs a warning.
 */
#include "platform/desktop/GamepadMappings.h"

#include <SDL.h>

#include "platform/core/AssetStore.h"
#include "platform/core/Log.h"

namespace engine {

int addGamepadMappings(const AssetStore& assets, const std::string& file) {
  if (!assets.exists(file)) return 0;
  std::string text, error;
  if (!assets.read(file, text, error)) {
    logWarning("gamepads: " + error);
    return 0;
  }
  // SDL reads straight from the memory of text, and the final 1 has it close the stream.
  const int added = SDL_GameControllerAddMappingsFromRW(SDL_RWFromConstMem(text.data(), int(text.size())), 1);
  if (added < 0) {
    logWarning("gamepads: " + assets.resolve(file) + ": not a mapping database (" + SDL_GetError() + ")");
    return 0;
  }
  logInfo("gamepads: " + std::to_string(added) + " mappings from " + assets.resolve(file));
  return added;
}

}  // namespace engine
