/*
 * Looks up the skinned renderer's first material once at start, then rewrites its whole colour
 * each frame as white with a growing alpha.
 */
#include "effects/MaterialAlpha.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/SkinnedMeshRenderer.h"

void MaterialAlpha::onStart() {
  auto* r = object().getComponent<engine::SkinnedMeshRenderer>();
  enemyAlpha = r ? r->material(0) : nullptr;
  if (!enemyAlpha) engine::logWarning("MaterialAlpha on " + object().path() + ": no skinned renderer with a material");
}

void MaterialAlpha::onFrame() {
  // Not clamped: 3 s gives 1.5.
  fadetime = float(engine().time().gameTime() * 0.5);
  if (enemyAlpha) enemyAlpha->color = engine::Color(1, 1, 1, fadetime);
}
