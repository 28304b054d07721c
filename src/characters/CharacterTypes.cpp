/*
 * Ties the character behaviours to the type names under which the registry knows them. A single
 * call fills the registry, and two of the included headers supply more than one type: the look-at
 * header two, the laser header three.
 */
#include "characters/CharacterTypes.h"

#include "characters/AILookUpdated.h"
#include "characters/CatDetectionByDrone.h"
#include "characters/CatFootsteps.h"
#include "characters/DeathHandling.h"
#include "characters/DroneAI.h"
#include "characters/DroneControl.h"
#include "characters/LaserDetection.h"
#include "characters/PracticeAI.h"
#include "characters/RatAI.h"
#include "characters/RatDetection.h"
#include "characters/RayCast.h"
#include "characters/RoboGuideAI.h"
#include "characters/WanderAI.h"
#include "characters/WayPoints.h"

// Each string repeats its class name exactly. Renaming a class leaves its string as it was, so the
// registered name changes only when the string is edited too.
void registerCharacterTypes(engine::TypeRegistry& registry) {
  registry.add<RoboGuideAI>("RoboGuideAI");
  registry.add<CatFootsteps>("CatFootsteps");
  registry.add<PracticeAI>("PracticeAI");
  registry.add<WayPoints>("WayPoints");
  registry.add<DroneAI>("DroneAI");
  registry.add<CatDetectionByDrone>("CatDetectionByDrone");
  registry.add<DroneControl>("DroneControl");
  registry.add<AILookUpdated>("AILookUpdated");
  registry.add<AILook>("AILook");
  registry.add<RayCast>("RayCast");
  registry.add<RatAI>("RatAI");
  registry.add<RatDetection>("RatDetection");
  registry.add<WanderAI>("WanderAI");
  registry.add<LaserDetection>("LaserDetection");
  registry.add<LaserEmission>("LaserEmission");
  registry.add<LaserSoundPlay>("LaserSoundPlay");
  registry.add<DeathHandling>("DeathHandling");
}
