#pragma once
#include "platform/core/Engine.h"

namespace engine {

enum class FogMode { Linear };
inline std::span<const char* const> enumNamesOf(FogMode*) {
  static constexpr const char* n[] = {"linear"};
  return n;
}

// Scene-wide drawing settings: linear fog from `fogStart` to `fogEnd` metres from the camera.
class RenderSettings : public EngineSystem {
 public:
  // The engine's render settings, added the first time they are needed.
  static RenderSettings& of(Engine& engine);

  bool fog = false;
  FogMode fogMode = FogMode::Linear;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogStart = 0;
  float fogEnd = 300;
  Color ambientColor{0.2f, 0.2f, 0.2f, 1};

  // How much of a point at `distance` metres is fog (0 = none, 1 = only fog).
  float fogAmount(float distance) const;
};

}  // namespace engine
