/*
 * Blends the first material slot's colour from startColor to endColor by elapsed game time, then
 * swaps the two for the way back.
 */
#include "effects/ColorBlinker.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"

void ColorBlinker::onStart() {
  auto* r = object().getComponent<engine::MeshRenderer>();
  material = r ? r->material(0) : nullptr;
  if (!material) engine::logWarning("ColorBlinker on " + object().path() + ": no renderer with a material, nothing blinks");
  startColor = Color1;
  endColor = Color2;
}

void ColorBlinker::onFrame() {
  const double now = engine().time().gameTime();
  // With FadeDuration 2, half a second into a fade gives t = 0.25.
  const float t = engine::clamp01(float((now - lastColorChangeTime) / FadeDuration));
  if (material) material->color = glm::mix(startColor, endColor, t);
  // The clamp yields exactly 1 once the fade time is up, so an exact comparison is enough.
  if (t == 1.0f) {
    lastColorChangeTime = now;
    std::swap(startColor, endColor);
  }
}

void ColorBlinker::describe(engine::TypeInfo<ColorBlinker>& t) {
  t.field("FadeDuration", &ColorBlinker::FadeDuration).field("Color1", &ColorBlinker::Color1).field("Color2", &ColorBlinker::Color2);
}
