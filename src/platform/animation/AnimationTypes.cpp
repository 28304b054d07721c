/*
 * Adds the Animator component to the registry under the name "Animator".
 */
#include "platform/animation/AnimationTypes.h"

#include "platform/animation/Animator.h"

namespace engine {
void registerAnimationTypes(TypeRegistry& registry) { registry.add<Animator>("Animator"); }
}  // namespace engine
