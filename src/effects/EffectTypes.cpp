/*
 * Makes the effect classes known to the engine under text names, through two separate entry
 * points. One fills the type registry with behaviours, the other gives the animation system its
 * state hooks. The template argument selects the C++ class and the string is its outside name, so
 * renaming a class leaves the string as it was.
 */
#include "effects/EffectTypes.h"

#include "effects/AnimationScript.h"
#include "effects/AnimationStateHooks.h"
#include "effects/FlashWhileInState.h"
#include "effects/AutoDestroy.h"
#include "effects/AutoTimeScale.h"
#include "effects/ColorBlinker.h"
#include "effects/DelayedActivation.h"
#include "effects/Destroy.h"
#include "effects/EditorGizmos.h"
#include "effects/EffectsContainer.h"
#include "effects/Emission.h"
#include "effects/EffectBeacon.h"
#include "effects/FogController.h"
#include "effects/GroundMark.h"
#include "effects/FogShader.h"
#include "effects/Invoke.h"
#include "effects/MaterialAlpha.h"
#include "effects/OffsetMaterial.h"
#include "effects/RandomTexture.h"
#include "effects/SceneMarkers.h"
#include "effects/SetAlpha.h"
#include "effects/TagManager.h"
#include "effects/TextTyper.h"
#include "effects/TweenMotion.h"
#include "effects/Tweening.h"
#include "effects/flasher.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/Reflection.h"

void registerEffectTypes(engine::TypeRegistry& registry) {
  registry.add<TextTyper>("TextTyper");
  registry.add<Tweening>("Tweening");
  registry.add<TweenMotion>("TweenMotion");
  registry.add<AnimationScript>("AnimationScript");
  registry.add<ColorBlinker>("ColorBlinker");
  registry.add<flasher>("flasher");
  registry.add<Emission>("Emission");
  registry.add<SetAlpha>("SetAlpha");
  registry.add<MaterialAlpha>("MaterialAlpha");
  registry.add<OffsetMaterial>("OffsetMaterial");
  registry.add<RandomTexture>("RandomTexture");
  registry.add<FogController>("FogController");
  registry.add<GroundMark>("GroundMark");
  registry.add<EffectBeacon>("EffectBeacon");
  registry.add<FogShader>("FogShader");
  // These three share a header and a mechanism, but each has its own fields and describe, so each
  // needs its own entry.
  registry.add<AutoActive>("AutoActive");
  registry.add<SetActiveStatus>("SetActiveStatus");
  registry.add<SetActiveStatusMultiObj>("SetActiveStatusMultiObj");
  // AutoDestroy waits 3 s in a sequence, while Destroy schedules one call 2 s ahead; they are
  // separate types with separate names.
  registry.add<AutoDestroy>("AutoDestroy");
  registry.add<Destroy>("Destroy");
  registry.add<Invoke>("Invoke");
  registry.add<AutoTimeScale>("AutoTimeScale");
  registry.add<EffectsContainer>("EffectsContainer");
  registry.add<TagManager>("TagManager");
  registry.add<Point>("Point");
  registry.add<TurnAlert>("TurnAlert");
  registry.add<GizmoObjects>("GizmoObjects");
  registry.add<DrawGizmos>("DrawGizmos");
}

// Takes the engine, not the registry, because the animation system is obtained from it.
void registerEffectStateHooks(engine::Engine& engine) {
  auto& animation = engine::AnimationSystem::of(engine);
  // stateMachine and stateMachineBehavior derive from StateMachineHook, not Behaviour, so they are
  // registered here. Controller files refer to them by these strings, and a changed string no
  // longer matches those files.
  animation.registerStateHook<stateMachine>("stateMachine");
  animation.registerStateHook<stateMachineBehavior>("stateMachineBehavior");
  animation.registerStateHook<FlashWhileInState>("FlashWhileInState");
}
