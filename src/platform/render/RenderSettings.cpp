/*
 * Finds or creates the engine's settings and computes linear fog.
 */
#include "platform/render/RenderSettings.h"

#include <algorithm>

namespace engine {

RenderSettings& RenderSettings::of(Engine& engine) {
  if (auto* s = engine.system<RenderSettings>()) return *s;
  return *engine.addSystem(std::make_unique<RenderSettings>());
}

float RenderSettings::fogAmount(float distance) const {
  if (!fog) return 0;
  // An empty range becomes a hard edge, avoiding division by zero. Otherwise 0 to 300 gives 0.25
  // at 75.
  if (fogEnd <= fogStart) return distance >= fogEnd ? 1.0f : 0.0f;
  return std::clamp((distance - fogStart) / (fogEnd - fogStart), 0.0f, 1.0f);
}

}  // namespace engine
