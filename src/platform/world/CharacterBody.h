#pragma once
// An upright capsule moved only by explicit displacements: it stops at solid colliders and
// slides along them, climbs steps up to stepOffset and treats slopes above slopeLimit as walls.
// Gravity is the caller's business (part of the displacement).
#include <cstdint>

#include "platform/world/Collider.h"

namespace engine {

enum CollisionFlags : std::uint32_t {
  CollisionNone = 0,
  CollisionSides = 1u << 0,  // the horizontal part of the move was cut short
  CollisionAbove = 1u << 1,  // an upward move was cut short
  CollisionBelow = 1u << 2,  // ended standing on walkable ground
};

struct CharacterMove {
  std::uint32_t flags = CollisionNone;
  bool grounded = false;
};

class CharacterBody : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;  // total, caps included
  float stepOffset = 0.3f;
  float slopeLimit = 45.0f;  // degrees

  // Sweeps the capsule now and moves the scene object to where it ended. Solid colliders met for
  // the first time reach behaviours as collision-begin at the next physics step.
  CharacterMove move(const Vec3& displacement);
  bool isGrounded() const { return grounded_; }
  // Teleports the capsule and the object (no sweep).
  void warp(const Vec3& worldPosition);

  Shape shape() const override;
  CharacterSettings settings() const;

  static void describe(TypeInfo<CharacterBody>& t) {
    describeCommon(t);
    t.field("radius", &CharacterBody::radius)
        .field("height", &CharacterBody::height)
        .field("stepOffset", &CharacterBody::stepOffset)
        .field("slopeLimit", &CharacterBody::slopeLimit);
  }

 private:
  bool grounded_ = false;
};

}  // namespace engine
