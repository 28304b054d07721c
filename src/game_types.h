#pragma once
namespace engine {
class TypeRegistry;
}

// Registers every behaviour of the game with the engine's type registry.
void registerGameTypes(engine::TypeRegistry& registry);
