/*
 * Returns the engine's comfort settings, adding them with their defaults on first request.
 */
#include "platform/core/AccessOptions.h"

namespace engine {

AccessOptions& AccessOptions::of(Engine& engine) {
  if (auto* s = engine.system<AccessOptions>()) return *s;
  return *engine.addSystem(std::make_unique<AccessOptions>());
}

}  // namespace engine
