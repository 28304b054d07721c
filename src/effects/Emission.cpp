/*
 * Picks one kind of renderer at start and schedules the matching tick, the first after 1 s. Both
 * ticks pass their renderer to glow, which writes the colour and logs a warning under the tick's
 * name when the renderer is missing.
 */
#include "effects/Emission.h"

#include <algorithm>

#include "effects/EffectMath.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void Emission::onStart() {
  if (meshType == MeshType::Mesh) {
    mesh = effects::plainMeshRenderer(object());
    invokeRepeating("OnMeshEmission", 1, 1);
  } else if (meshType == MeshType::skinMesh) {
    ThisMesh = object().getComponent<engine::SkinnedMeshRenderer>();
    invokeRepeating("OnSkinEmission", 1, 1);
  }
}

void Emission::glow(engine::MeshRenderer* r, const char* caller) {
  if (!r) {
    engine::logWarning(std::string("Emission.") + caller + " on " + object().path() + ": no renderer of that kind");
    return;
  }
  // The wave runs 0 to 3 and back but is cut at 1: game time 0.2 s gives 0.6, while 1.2 s gives
  // 2.4, so 1.
  const float g = std::min(effects::pingPong(engine().time().gameTime() * 3, 3), 1.0f);
  if (auto* m = r->material(std::size_t(std::max(0, MaterialNum)))) m->setColor("_EmissionColor", engine::Color(g, g, g, 1));
}

void Emission::OnMeshEmission() { glow(mesh.get(), "OnMeshEmission"); }

void Emission::OnSkinEmission() { glow(ThisMesh.get(), "OnSkinEmission"); }

void Emission::describe(engine::TypeInfo<Emission>& t) {
  t.field("meshType", &Emission::meshType)
      .field("MaterialNum", &Emission::MaterialNum)
      .op("OnMeshEmission", &Emission::OnMeshEmission)
      .op("OnSkinEmission", &Emission::OnSkinEmission);
}
