#pragma once
namespace engine {
class TypeRegistry;
}

// Registers the front end's behaviours: splash, menu, selections, overlay, store and pager.
void registerFrontendTypes(engine::TypeRegistry& registry);
