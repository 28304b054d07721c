/*
 * Adds the three locomotion components to the caller's registry, each under a name equal to its
 * class name.
 */
#include "platform/locomotion/LocomotionTypes.h"

#include "platform/locomotion/AutoplayRoute.h"
#include "platform/locomotion/CatLocomotion.h"

namespace engine {

void registerLocomotionTypes(TypeRegistry& registry) {
  registry.add<CatLocomotion>("CatLocomotion");
  registry.add<AutoplayRoute>("AutoplayRoute");
  registry.add<AutoplayFailRoute>("AutoplayFailRoute");
}

}  // namespace engine
