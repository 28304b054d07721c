// A character body is moved by explicit displacements: it stops at walls, slides along them,
// and tells both sides when it first touches something.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "WorldTestScene.h"

using testing::ElementsAre;
using worldtest::Vec3;

TEST(CharacterBody, StopsAtAWallThenSlidesAlongIt) {
  worldtest::World w;
  w.ground();
  // Wall face at z = 1.5 (centre 2, 1 m thick), 20 m wide, 3 m tall.
  auto* wall = w.box("Wall", {0, 1.5f, 2}, {20, 3, 1});
  auto* cat = w.character("Cat", 0, 0);
  w.listen(&cat->object(), "cat");
  w.listen(&wall->object(), "wall");

  engine::CharacterMove last;
  for (int i = 0; i < 30; ++i) {  // 3 m asked for, 1.2 m free before the capsule meets the face
    last = cat->move({0, 0, 0.1f});
    w.steps(1);
  }
  const float stopZ = 1.5f - worldtest::World::kRadius;
  EXPECT_NEAR(cat->object().position().z, stopZ, 0.03f);
  EXPECT_TRUE(last.flags & engine::CollisionSides);
  // Touching began once, heard by both, wall first (lower body). The ground (no listener of its
  // own) was touched too, by the first move.
  EXPECT_THAT(w.log, ElementsAre("cat:hit Ground", "wall:hit Cat", "cat:hit Wall"));

  // Diagonal into the wall: the x part survives (1 m over 10 moves), z stays at the face.
  const float x0 = cat->object().position().x;
  for (int i = 0; i < 10; ++i) {
    cat->move({0.1f, 0, 0.1f});
    w.steps(1);
  }
  EXPECT_NEAR(cat->object().position().x - x0, 1.0f, 0.05f);
  EXPECT_NEAR(cat->object().position().z, stopZ, 0.03f);
}

TEST(CharacterBody, GravityInTheDisplacementGroundsIt) {
  worldtest::World w;
  w.ground();
  auto* cat = w.character("Cat", 0, 0);
  cat->object().setPosition({0, 2.0f, 0});  // 1.4 m above standing height; the next move syncs it
  engine::CharacterMove m;
  for (int i = 0; i < 20; ++i) m = cat->move({0, -0.1f, 0});
  EXPECT_TRUE(m.grounded);
  EXPECT_TRUE(m.flags & engine::CollisionBelow);
  EXPECT_NEAR(cat->object().position().y, 0.6f, 0.03f);  // half the capsule's height above y = 0
}
