#pragma once

namespace engine {
class TypeRegistry;
// Renderers, lights, line renderers, particle effects and cameras, for scene files.
void registerRenderTypes(TypeRegistry& registry);
}  // namespace engine
