#pragma once
namespace engine {
class Engine;
class TypeRegistry;
}

// Registers every behaviour of the game with the engine's type registry.
void registerGameTypes(engine::TypeRegistry& registry);
// The scene file sections the game reads (the gameplay scene's level list).
void registerGameSections(engine::Engine& engine);
