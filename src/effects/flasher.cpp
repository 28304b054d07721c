/*
 * Computes one wave value per frame from game time and applies it to every supported component
 * found on the object. Lookups are repeated each frame, and absent components are skipped.
 */
#include "effects/flasher.h"

#include "effects/EffectMath.h"
#include "platform/core/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Widgets.h"

namespace {
const engine::Color kRed{1, 0, 0, 1};
const engine::Color kYellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
}  // namespace

void flasher::onFrame() {
  // Rises 0 to 1 and falls back: at speed 1, both 0.5 s and 1.5 s give 0.5.
  const float w = effects::pingPong(engine().time().gameTime() * speed, 1);
  if (auto* s = object().getComponent<engine::SpriteRenderer>()) s->color = glm::mix(col1, col2, w);
  if (auto* m = effects::plainMeshRenderer(object()))
    if (auto* mat = m->material(0)) mat->color = glm::mix(kRed, kYellow, w);
  if (auto* l = object().getComponent<engine::Light>()) l->intensity = 2 * w;
  // Opacity stays between 0.4 and 1; w = 0.5 gives 0.7.
  if (auto* g = object().getComponent<engine::CanvasGroup>()) g->alpha = 0.4f + 0.6f * w;
  if (auto* t = object().getComponent<engine::Text>()) t->color = glm::mix(col1, col2, w);
}

void flasher::describe(engine::TypeInfo<flasher>& t) {
  t.field("speed", &flasher::speed).field("col1", &flasher::col1).field("col2", &flasher::col2);
}
