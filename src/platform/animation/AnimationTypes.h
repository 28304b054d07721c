#pragma once

namespace engine {
class TypeRegistry;
// The animation component, for scene files.
void registerAnimationTypes(TypeRegistry& registry);
}  // namespace engine
