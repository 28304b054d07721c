/*
 * Runs once at start: finds the plain mesh renderer's first material and replaces its main texture
 * with a random entry of the list.
 */
#include "effects/RandomTexture.h"

#include "effects/EffectMath.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void RandomTexture::onStart() {
  auto* r = effects::plainMeshRenderer(object());
  engine::Material* m = r ? r->material(0) : nullptr;
  if (!m || textures.empty()) {
    // When both are missing, only the material is reported.
    engine::logWarning("RandomTexture on " + object().path() + (m ? ": no textures to pick from" : ": no mesh renderer with a material"));
    return;
  }
  m->mainTexture = textures[std::size_t(engine().random().range(0, int(textures.size())))];
}
