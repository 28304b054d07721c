// Agents on a level's mesh: around obstacles to a destination, frozen by time scale 0, joining a
// mesh built after them; nearest mesh points within a radius.
#include <cmath>

#include <gtest/gtest.h>

#include "WorldTestScene.h"
#include "platform/world/NavAgent.h"
#include "platform/world/NavMeshSurface.h"
#include "platform/world/NavObstacle.h"
#include "platform/world/NavQuery.h"
#include "platform/world/NavWalkable.h"

using engine::NavAgent;
using engine::NavQuery;
using worldtest::Vec3;

namespace {

// A 20 m square floor (top y = 0) under a level root, with a wall 10 m wide across the middle
// (|x| < 5, |z| < 0.5) carved out of the mesh.
struct Level : worldtest::World {
  Level() {
    root = engine.createObject("Level");
    root->setActive(false);
    auto* floor = box("Floor", {0, -0.5f, 0}, {20, 1, 20}, false, root);
    floor->object().addComponent<engine::NavWalkable>();
    auto* wall = box("Wall", {0, 1, 0}, {10, 2, 1}, false, root);
    wall->object().addComponent<engine::NavObstacle>();
    surface = root->addComponent<engine::NavMeshSurface>();
  }
  void build() { root->setActive(true); }
  NavAgent* agent(Vec3 at) {
    auto* o = engine.createObject("Agent");
    o->setActive(false);
    o->setPosition(at);
    auto* a = o->addComponent<NavAgent>();
    a->maxSpeed = 3.0f;
    a->radius = 0.3f;
    o->setActive(true);
    return a;
  }
  engine::SceneObject* root;
  engine::NavMeshSurface* surface;
};

}  // namespace

TEST(Navigation, AgentWalksAroundTheWallToItsDestination) {
  Level l;
  l.build();
  ASSERT_NE(l.surface->mesh(), nullptr);
  NavAgent* a = l.agent({0, 0, -5});
  ASSERT_TRUE(a->setDestination({0, 0, 5}));

  // Around a wall end: at least 2 * sqrt(5.4^2 + 5^2) = 14.7 m, about 5 s at 3 m/s.
  float walked = 0;
  Vec3 last = a->object().position();
  bool throughWall = false;
  for (int f = 0; f < 60 * 15; ++f) {
    l.frames(1);
    const Vec3 p = a->object().position();
    walked += glm::length(p - last);
    last = p;
    if (std::abs(p.x) < 5.0f && std::abs(p.z) < 0.5f) throughWall = true;
  }
  EXPECT_FALSE(throughWall);
  EXPECT_GT(walked, 14.0f);
  EXPECT_NEAR(a->object().position().x, 0.0f, 0.3f);
  EXPECT_NEAR(a->object().position().z, 5.0f, 0.3f);
  EXPECT_LT(a->speed(), 0.1f);
}

TEST(Navigation, AgentsMadeBeforeTheMeshJoinItAndTimeScaleZeroFreezesThem) {
  Level l;
  NavAgent* a = l.agent({-8, 0, -8});
  EXPECT_FALSE(a->setDestination({-8, 0, 8}));  // no mesh yet: kept for later
  l.build();
  l.engine.time().setTimeScale(0);
  const Vec3 start = a->object().position();
  l.frames(60);
  EXPECT_EQ(a->object().position(), start);
  l.engine.time().setTimeScale(1);
  l.frames(60);  // 1 s at up to 3 m/s along x = -8, clear of the wall
  EXPECT_GT(a->object().position().z - start.z, 1.0f);
  // The agent faces where it walks: +z is yaw 0.
  EXPECT_GT(a->object().forward().z, 0.9f);
}

TEST(Navigation, SamplePositionFindsTheNearestMeshPointOrLeavesThePoint) {
  Level l;
  const Vec3 far{30, 0, 0};
  auto none = NavQuery::samplePosition(l.engine, {3, 1, 3}, 5);
  EXPECT_FALSE(none.found);  // no mesh at all
  EXPECT_EQ(none.position, Vec3(3, 1, 3));
  l.build();
  struct Case {
    const char* name;
    Vec3 point;
    float maxDistance;
    bool found;
    Vec3 expected;
  };
  const Case cases[] = {
      // Straight down onto the floor; the mesh lies up to one cell height (0.2) above it.
      {"above the floor", {3, 1, 3}, 2, true, {3, 0.1f, 3}},
      // 20 m beyond the floor's edge at x = 10. The mesh keeps the agent radius (0.4, rounded up
      // to whole 0.3 m cells: 0.6) from edges and walls, so the nearest point is x = 9.4, give or
      // take a cell.
      {"beyond the edge, out of range", far, 5, false, far},
      {"beyond the edge, in range", far, 21, true, {9.4f, 0.1f, 0}},
      // Inside the wall's footprint: the nearest walkable point is off its face, |z| = 0.5 + 0.6.
      {"in the wall", {0, 0, 0}, 3, true, {0, 0.1f, 1.1f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto s = NavQuery::samplePosition(l.engine, c.point, c.maxDistance);
    EXPECT_EQ(s.found, c.found);
    if (!c.found) {
      EXPECT_EQ(s.position, c.point);
      continue;
    }
    EXPECT_NEAR(s.position.x, c.expected.x, 0.3f);
    EXPECT_NEAR(s.position.y, c.expected.y, 0.15f);
    EXPECT_NEAR(std::abs(s.position.z), c.expected.z, 0.3f);
  }
}
