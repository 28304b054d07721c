#pragma once

namespace engine {
class TypeRegistry;
// The cutscene director, for scene files.
void registerCutsceneTypes(TypeRegistry& registry);
}  // namespace engine
