/*
 * Spawns the drop effect at a given position and rotation, or logs a warning and spawns nothing
 * when no template is set.
 */
#include "effects/EffectsContainer.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void EffectsContainer::DroppedFx(const engine::Vec3& pos, const engine::Quat& rot) {
  if (!DropedEffect.valid()) {
    engine::logWarning("EffectsContainer.DroppedFx on " + object().path() + ": no DropedEffect set");
    return;
  }
  engine().instantiate(DropedEffect, pos, rot);
}
