#include "platform/core/EngineTypes.h"

#include "platform/core/Reflection.h"

void registerEngineTypes(engine::TypeRegistry& registry) {
  (void)registry;
}
