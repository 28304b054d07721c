#pragma once
// Marks the BoxCollider on its object as walkable ground: its top face goes into the navigation
// mesh of the NavMeshSurface above it, as area `area` (0..15).
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace engine {

class NavWalkable : public Component {
 public:
  int area = 0;

  static void describe(TypeInfo<NavWalkable>& t) { t.field("area", &NavWalkable::area); }
};

}  // namespace engine
