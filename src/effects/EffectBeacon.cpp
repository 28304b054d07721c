/*
 * Mirrors the parent's emitting state onto this object's mesh renderer every late frame; without a
 * parent or particle effect it is hidden.
 */
#include "effects/EffectBeacon.h"

#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"

void EffectBeacon::onLateFrame() {
  const engine::SceneObject* marker = object().parent();
  const auto* fx = marker ? marker->getComponent<engine::ParticleEffect>() : nullptr;
  if (auto* r = object().getComponent<engine::MeshRenderer>()) r->setEnabled(fx && fx->isEmitting());
}
