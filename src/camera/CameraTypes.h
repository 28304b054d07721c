#pragma once
namespace engine {
class TypeRegistry;
}

// Camera rigs, drag rotation, the destination marker, hand placement and hinge chains.
void registerCameraTypes(engine::TypeRegistry& registry);
