#include "game_types.h"

#include "platform/core/Reflection.h"

void registerGameTypes(engine::TypeRegistry& registry) {
  (void)registry;
}
