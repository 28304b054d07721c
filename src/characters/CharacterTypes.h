#pragma once

namespace engine {
class TypeRegistry;
}

// Waypoint walkers, drones, rats, lasers and the guide robot's meeting point, for scene files.
void registerCharacterTypes(engine::TypeRegistry& registry);
