#pragma once
#include "platform/world/Collider.h"

namespace engine {

// An axis-aligned box in the object's frame; `size` is the full edge length on each axis.
class BoxCollider : public Collider {
 public:
  Vec3 size{1.0f};

  Shape shape() const override { return BoxShape{size * 0.5f, center}; }

  static void describe(TypeInfo<BoxCollider>& t) {
    describeCommon(t);
    t.field("size", &BoxCollider::size);
  }
};

}  // namespace engine
