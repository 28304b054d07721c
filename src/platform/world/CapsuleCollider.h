#pragma once
#include <algorithm>

#include "platform/world/Collider.h"

namespace engine {

// Upright along the object's y axis; `height` is the total height, caps included.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;

  // A height below two radii would be a sphere: the world wants at least that.
  Shape shape() const override { return CapsuleShape{radius, std::max(height, 2 * radius), center}; }

  static void describe(TypeInfo<CapsuleCollider>& t) {
    describeCommon(t);
    t.field("radius", &CapsuleCollider::radius).field("height", &CapsuleCollider::height);
  }
};

}  // namespace engine
