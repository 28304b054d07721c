#pragma once

namespace engine {
class TypeRegistry;
}

// Level handlers, the meow player, objective triggers, finish points and cutscene endings.
void registerLevelTypes(engine::TypeRegistry& registry);
