#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the engine's own components (widgets, colliders, sources, ...) for scene files. It
// gathers every engine module, so it lives above them rather than in core.
void registerEngineTypes(engine::TypeRegistry& registry);
