#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/render/Material.h"

// A ping-pong fade of its renderer's own material between two colours, FadeDuration s each way.
class ColorBlinker : public engine::Behaviour {
 public:
  float FadeDuration = 1;
  engine::Color Color1{0.5f, 0.5f, 0.5f, 1};
  engine::Color Color2{1, 1, 1, 1};

  void onStart() override;
  void onFrame() override;

  static void describe(engine::TypeInfo<ColorBlinker>& t);

 private:
  engine::Color startColor{0};
  engine::Color endColor{0};
  // Game time when the current fade began. It starts at 0, so a blinker that starts long after
  // the game did shows Color2 in its first frame and fades back from there.
  double lastColorChangeTime = 0;
  engine::Material* material = nullptr;  // owned by the renderer
};
