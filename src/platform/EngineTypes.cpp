/*
 * Fills one registry with component types by running the registration function of each module in
 * turn. AudioSource and FreeLookRig are added here directly, under the name given as text, so that
 * text is what the registry knows them by.
 */
#include "platform/EngineTypes.h"

#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/cutscene/CutsceneTypes.h"
#include "platform/locomotion/LocomotionTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/rig/FreeLookRig.h"
#include "platform/ui/UiSystem.h"
#include "platform/world/WorldTypes.h"

void registerEngineTypes(engine::TypeRegistry& registry) {
  registerWorldTypes(registry);
  engine::registerUiTypes(registry);
  engine::registerAnimationTypes(registry);
  engine::registerCutsceneTypes(registry);
  engine::registerRenderTypes(registry);
  registry.add<engine::AudioSource>("AudioSource");
  registry.add<engine::FreeLookRig>("FreeLookRig");
  engine::registerLocomotionTypes(registry);
}
