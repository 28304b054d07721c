/*
 * Registers the render component types with the given registry, each under a string equal to its
 * class name.
 */
#include "platform/render/RenderTypes.h"

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {
void registerRenderTypes(TypeRegistry& registry) {
  registry.add<MeshRenderer>("MeshRenderer");
  // Registered separately from its base class, since its own describe adds updateWhenOffscreen to
  // the fields shared with MeshRenderer.
  registry.add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
  registry.add<SpriteRenderer>("SpriteRenderer");
  registry.add<Light>("Light");
  registry.add<LineRenderer>("LineRenderer");
  registry.add<ParticleEffect>("ParticleEffect");
  registry.add<Camera>("Camera");
}
}  // namespace engine
