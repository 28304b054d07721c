#pragma once
// A solid box carved out of the navigation mesh of the NavMeshSurface above it (agents keep
// their radius away from it). It is the BoxCollider of its object when there is one and
// `fromCollider` is set; otherwise the box given by `center` and `size` in the object's frame.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace engine {

class NavObstacle : public Component {
 public:
  bool fromCollider = true;
  Vec3 center{0.0f};
  Vec3 size{1.0f};

  static void describe(TypeInfo<NavObstacle>& t) {
    t.field("fromCollider", &NavObstacle::fromCollider)
        .field("center", &NavObstacle::center)
        .field("size", &NavObstacle::size);
  }
};

}  // namespace engine
