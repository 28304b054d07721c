// A mark lies on the ground under its parent, turned with it, and hides where no ground is.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "effects/GroundMark.h"
#include "platform/render/MeshRenderer.h"
#include "platform/world/WorldTestScene.h"

namespace {

TEST(GroundMark, LiesOnTheGroundBelowItsParentTurnedWithIt) {
  struct Case {
    const char* what;
    float x;                   // where the character stands; a 1 m step covers x in 4..6
    bool visible;
    float y;                   // the mark's height when visible
  } cases[] = {
      {"open ground", 0, true, 0.02f},
      {"on the step", 5, true, 1.02f},
      {"over the edge of the world", 70, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    worldtest::World w;
    w.ground();
    w.box("Step", {5, 0.5f, 0}, {2, 1, 4});
    // The character's own capsule, on its layer, stands between the ray and the ground.
    auto* body = w.character("Cat", c.x, 0);
    body->object().layer = 8;
    body->object().setPosition({c.x, c.x == 5 ? 1.61f : 0.61f, 0});
    body->object().setEulerAngles({0, 90, 0});
    auto* mark = w.engine.createObject("Shadow", &body->object());
    auto* renderer = mark->addComponent<engine::MeshRenderer>();
    auto* gm = mark->addComponent<GroundMark>();
    gm->groundLayers.bits = 1u << 0;
    w.steps(3);
    EXPECT_EQ(renderer->enabled(), c.visible);
    if (!c.visible) continue;
    EXPECT_NEAR(mark->position().y, c.y, 0.03f);
    EXPECT_NEAR(mark->position().x, c.x, 1e-3f);
    EXPECT_NEAR(glm::dot(mark->forward(), engine::Vec3(1, 0, 0)), 1.0f, 1e-3f) << "not turned with the cat";
    // It follows: the cat walks off the step, turns, and the mark comes down with it.
    body->object().setPosition({0, 0.61f, 3});
    body->object().setEulerAngles({0, 0, 0});
    w.steps(1);
    EXPECT_NEAR(mark->position().y, 0.02f, 0.03f);
    EXPECT_NEAR(mark->position().z, 3.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(mark->forward(), engine::Vec3(0, 0, 1)), 1.0f, 1e-3f);
  }
}

// A character's origin is at its feet, which the character controller rests a little inside the
// ground: the mark must still find that ground.
TEST(GroundMark, FindsTheGroundUnderFeetSunkIntoIt) {
  worldtest::World w;
  w.ground();
  auto* feet = w.engine.createObject("Feet");
  feet->setPosition({1, -0.04f, 2});
  auto* mark = w.engine.createObject("Shadow", feet);
  auto* renderer = mark->addComponent<engine::MeshRenderer>();
  mark->addComponent<GroundMark>()->groundLayers.bits = 1u << 0;
  w.steps(2);
  EXPECT_TRUE(renderer->enabled());
  EXPECT_NEAR(mark->position().y, 0.02f, 1e-3f);
}

}  // namespace
