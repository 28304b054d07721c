#pragma once
#include "platform/core/Engine.h"

namespace engine {

// The player's comfort settings as the engine applies them: how large widget text is drawn
// and whether motion is calmed. The game sets them from its saved values; drawing and the
// tweens only read them.
class AccessOptions : public EngineSystem {
 public:
  static AccessOptions& of(Engine& engine);

  float textScale = 1;         // every widget text's size is multiplied by it
  bool reducedMotion = false;  // no punches or shakes, and the other tweens run slower

  // How much longer a tween lasts with reduced motion.
  static constexpr float kCalmTweenStretch = 2.0f;
};

}  // namespace engine
