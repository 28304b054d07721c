#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the world layer's components (colliders, bodies, joints, navigation) for scene files.
void registerWorldTypes(engine::TypeRegistry& registry);
