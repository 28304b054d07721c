#include "platform/core/EngineTypes.h"

#include "platform/core/Reflection.h"
#include "platform/ui/UiSystem.h"

void registerEngineTypes(engine::TypeRegistry& registry) {
  engine::registerUiTypes(registry);
}
