#pragma once
namespace engine {
class Engine;
class TypeRegistry;
}

// Typed text, tweens, procedural motion, material/light/fog effects and the activation,
// lifetime and small scene utilities.
void registerEffectTypes(engine::TypeRegistry& registry);
// The animation-state hooks that animator controller files name.
void registerEffectStateHooks(engine::Engine& engine);
