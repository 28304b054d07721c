// The demo scene, loaded from its file: a cat walks through a gate, a robot walks around a wall;
// and the replay's warp action moves bodies there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/ReplayHandlers.h"
#include "platform/world/CharacterBody.h"
#include "platform/world/NavAgent.h"
#include "platform/world/WorldTypes.h"
#include "platform/cutscene/CutsceneTypes.h"
#include "support/TestEngine.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

struct Demo : testing_support::TestEngine {
  Demo() : TestEngine(std::string(PAWRUINS_TEST_DIR) + "/../assets/demo") {
    registerWorldTypes(engine.types());
    engine::registerCutsceneTypes(engine.types());
    engine.trace().setCapture([this](const std::string& line) {
      if (line.find("] log ") != std::string::npos) lines.push_back(line.substr(line.find("] log ") + 6));
    });
    std::string error;
    EXPECT_TRUE(engine.loadBuildOrder(error)) << error;
    EXPECT_TRUE(engine.loadSceneNow("Demo", error)) << error;
  }
  std::vector<std::string> lines;
};

}  // namespace

TEST(DemoScene, TriggersAndTheAgentAreHeardInOrder) {
  Demo d;
  d.frames(60 * 10);
  // Cat: from z = -6 at 1.5 m/s, radius 0.3; the gate spans |z| < 0.5, so it is inside while
  // -0.8 < z < 0.8, from t = 3.47 s to 4.53 s. The gate was made first, so it hears first. The
  // robot enters the 2 m yard round its goal before it is within 0.3 m of the goal.
  // The goal's cutscene lasts 4 s and ends through its binding, between the gate's two events.
  EXPECT_THAT(d.lines, ElementsAre("Gate: enter Cat", "Cat: enter Gate", "Director: the goal cutscene ended",
                                   "Gate: leave Cat", "Cat: leave Gate", "Yard: enter Robot", "Robot: arrived at Goal"));
  // The side wall's face is z = 4: the cat stops against it, 0.3 m short.
  EXPECT_NEAR(d.engine.findObject("/Cat")->position().z, 3.7f, 0.05f);
}

TEST(DemoScene, WarpMovesBodiesByTagOrTypeOntoObjects) {
  Demo d;
  d.frames(10);
  ReplayHandlers handlers;
  installReplayHandlers(handlers);
  const auto& warp = handlers.byAction.at("warp");
  auto* cat = d.engine.findObject("/Cat");
  auto* robot = d.engine.findObject("/Robot");

  EXPECT_EQ(warp(d.engine, {"Animal", "/Level/Goal"}), "");
  EXPECT_EQ(cat->position(), d.engine.findObject("/Level/Goal")->position());
  // The agent lands on the mesh nearest the gate's centre (-6, 1, 0): the mesh lies about 0.2 m
  // above the ground's top at y = 0.
  EXPECT_EQ(warp(d.engine, {"NavAgent", "Level/Gate"}), "");
  EXPECT_NEAR(robot->position().x, -6.0f, 0.3f);
  EXPECT_NEAR(robot->position().z, 0.0f, 0.3f);
  EXPECT_NEAR(robot->position().y, 0.1f, 0.15f);
  // A behaviour type names its object as a target.
  EXPECT_EQ(warp(d.engine, {"Animal", "AgentGoal"}), "");
  EXPECT_NEAR(cat->position().x, robot->position().x, 1e-4f);

  EXPECT_THAT(warp(d.engine, {"Dog", "/Level/Goal"}), HasSubstr("\"Dog\""));
  EXPECT_THAT(warp(d.engine, {"Animal", "/Level/Nowhere"}), HasSubstr("\"/Level/Nowhere\""));
}
