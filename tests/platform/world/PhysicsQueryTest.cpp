// Ray casts and sphere overlaps as behaviours see them: which collider, where, on which layer.
#include <cmath>

#include <gtest/gtest.h>

#include "WorldTestScene.h"
#include "platform/world/Physics.h"
#include "platform/world/SphereCollider.h"

using engine::Physics;
using worldtest::Vec3;

TEST(PhysicsQueries, RaycastReportsPointNormalLayerTagAndObject) {
  worldtest::World w;
  // Along +z from the origin: a trigger at z = 2, a wall on layer 8 at z = 5 (2 m thick, face at
  // z = 4), a back wall on layer 0 at z = 10 (face at z = 9).
  auto* zone = w.box("Zone", {0, 0, 2}, {1, 1, 1}, /*trigger*/ true);
  auto* wall = w.box("Wall", {0, 0, 5}, {4, 4, 2});
  wall->object().layer = 8;
  wall->object().tag = "Wall";
  auto* back = w.box("Back", {0, 0, 10}, {4, 4, 2});
  back->object().tag = "Back";
  w.steps(1);  // layer changes reach the world at the next step

  struct Case {
    const char* name;
    float maxDistance;
    std::uint32_t mask;
    bool triggers;
    const engine::BoxCollider* expected;  // null: no hit
    float distance;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {"unbounded", inf, Physics::kAllLayers, false, wall, 4.0f},
      {"layer 8 masked out", inf, ~(1u << 8), false, back, 9.0f},
      {"too short", 3.9f, Physics::kAllLayers, false, nullptr, 0},
      {"triggers asked for", inf, Physics::kAllLayers, true, zone, 1.5f},  // its face is z = 1.5
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hit = Physics::raycast(w.engine, {0, 0, 0}, {0, 0, 2}, c.maxDistance, c.mask, c.triggers);
    ASSERT_EQ(hit.has_value(), c.expected != nullptr);
    if (!hit) continue;
    EXPECT_EQ(hit->collider, c.expected);
    EXPECT_EQ(hit->object, &c.expected->object());
    EXPECT_EQ(hit->layer, c.expected->object().layer);
    EXPECT_EQ(hit->tag, c.expected->object().tag);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
  }
}

TEST(PhysicsQueries, ShapesFollowTheObjectsScaleAndMoves) {
  worldtest::World w;
  auto* wall = w.box("Wall", {0, 0, 5}, {1, 1, 1});
  // Face at z = 4.5; doubled, the 2 m box's face is at z = 4.
  auto first = Physics::raycast(w.engine, {0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(first);
  EXPECT_NEAR(first->distance, 4.5f, 1e-3f);
  wall->object().setLocalScale({2, 2, 2});
  w.steps(1);
  auto scaled = Physics::raycast(w.engine, {0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(scaled);
  EXPECT_NEAR(scaled->distance, 4.0f, 1e-3f);
  // Moved 3 m along x, the ray passes beside it (its half width is 1 m).
  wall->object().setPosition({3, 0, 5});
  w.steps(1);
  EXPECT_FALSE(Physics::raycast(w.engine, {0, 0, 0}, {0, 0, 1}));
}

TEST(PhysicsQueries, OverlapSphereFindsCollidersTouchingIt) {
  worldtest::World w;
  auto* near = w.box("Near", {1, 0, 0}, {1, 1, 1});  // nearest face x = 0.5
  w.box("Far", {5, 0, 0}, {1, 1, 1});
  auto* ball = w.engine.createObject("Ball");
  ball->setPosition({0, 0, -1.2f});
  ball->addComponent<engine::SphereCollider>();  // radius 0.5: reaches z = -0.7
  const auto found = Physics::overlapSphere(w.engine, {0, 0, 0}, 0.6f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], near);
  EXPECT_EQ(Physics::overlapSphere(w.engine, {0, 0, 0}, 0.75f).size(), 2u);
}
