/*
 * Adds the audio behaviours to the type registry under the same names as their C++ classes.
 */
#include "audio/AudioTypes.h"

#include "audio/AccessibilitySettings.h"
#include "audio/DontDestroy.h"
#include "audio/SoundsManager.h"

void registerAudioTypes(engine::TypeRegistry& registry) {
  registry.add<SoundsManager>("SoundsManager");
  registry.add<DontDestroy>("DontDestroy");
  registry.add<AccessibilitySettings>("AccessibilitySettings");
}
