#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the engine's own components (widgets, colliders, sources, ...) for scene files.
void registerEngineTypes(engine::TypeRegistry& registry);
