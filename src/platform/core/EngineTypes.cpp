/*
 * Fills the given type registry, world types first and UI types after them.
 */
#include "platform/core/EngineTypes.h"

#include "platform/core/Reflection.h"
#include "platform/world/WorldTypes.h"
#include "platform/ui/UiSystem.h"

void registerEngineTypes(engine::TypeRegistry& registry) {
  registerWorldTypes(registry);
  engine::registerUiTypes(registry);
}
