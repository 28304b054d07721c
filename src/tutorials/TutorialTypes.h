#pragma once
namespace engine {
class TypeRegistry;
}

// Registers the demo and tutorial-overlay behaviours.
void registerTutorialTypes(engine::TypeRegistry& registry);
