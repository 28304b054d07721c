/*
 * Caches the first material at start and moves its texture offset from the physics step,
 * independent of frame rate.
 */
#include "effects/OffsetMaterial.h"

#include "effects/EffectMath.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void OffsetMaterial::onStart() {
  auto* r = effects::plainMeshRenderer(object());
  material = r ? r->material(0) : nullptr;
  if (!material) engine::logWarning("OffsetMaterial on " + object().path() + ": no mesh renderer with a material");
}

void OffsetMaterial::onPhysicsStep() {
  // 4000 steps add up to 1, one full texture width.
  ofset += kStep;
  if (material) material->mainTextureOffset = engine::Vec2(ofset, 0);
}
