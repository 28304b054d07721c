#include "platform/desktop/RigPlacement.h"

#include "platform/core/Engine.h"
#include "platform/rig/FreeLookRig.h"

namespace engine {

void placeRig(FreeLookRig& rig) {
  SceneObject* target = rig.target.get();
  if (!target) return;
  SceneObject& o = rig.object();
  const Vec3 pos = rig.cameraPosition();
  o.setPosition(pos);
  const Vec3 look = target->position() - pos;
  if (glm::length(look) > 1e-5f) o.setRotation(lookRotation(glm::normalize(look)));
}

void placeRigs(Engine& engine) {
  for (auto& root : engine.roots()) {
    if (root->destroyed()) continue;
    std::vector<FreeLookRig*> rigs;
    root->getComponentsInChildren<FreeLookRig>(rigs, false);
    for (FreeLookRig* r : rigs) placeRig(*r);
  }
}

}  // namespace engine
