#pragma once
#include "platform/core/Reflection.h"

namespace engine {
// The cat's locomotion controller and the autoplay routes.
void registerLocomotionTypes(TypeRegistry& registry);
}  // namespace engine
