/*
 * Gathers the type registrations of the game's areas behind one call, with a second call for the
 * scene sections.
 */
#include "game_types.h"

#include "audio/AudioTypes.h"
#include "camera/CameraTypes.h"
#include "characters/CharacterTypes.h"
#include "effects/EffectTypes.h"
#include "frontend/FrontendTypes.h"
#include "gameplay/GameplayTypes.h"
#include "levels/LevelSources.h"
#include "levels/LevelTypes.h"
#include "platform/core/Reflection.h"
#include "services/ServiceTypes.h"
#include "tutorials/TutorialTypes.h"

void registerGameTypes(engine::TypeRegistry& registry) {
  (void)registry;
  // Each area lists its own types, so a new behaviour in an existing area needs no change here.
  registerAudioTypes(registry);
  registerServiceTypes(registry);
  registerGameplayTypes(registry);
  registerFrontendTypes(registry);
  registerTutorialTypes(registry);
  registerLevelTypes(registry);
  registerCharacterTypes(registry);
  registerCameraTypes(registry);
  registerEffectTypes(registry);
}

// Takes the whole engine, as the level sources are not entries in the type registry.
void registerGameSections(engine::Engine& engine) { levels::registerLevelSources(engine); }
