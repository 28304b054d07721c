/*
 * Supplies a sphere shape built from the current radius and centre at each call, so a changed
 * radius shows at the next refresh.
 */
#pragma once
#include "platform/world/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  Shape shape() const override { return SphereShape{radius, center}; }

  static void describe(TypeInfo<SphereCollider>& t) {
    describeCommon(t);
    t.field("radius", &SphereCollider::radius);
  }
};

}  // namespace engine
