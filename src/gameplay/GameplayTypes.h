#pragma once
namespace engine {
class TypeRegistry;
}

// The gameplay controller, revive timer, instruction bar behaviours and the rate-us popup.
void registerGameplayTypes(engine::TypeRegistry& registry);
