// Story level 5 as it ships: the cat carries its capsule and, from the level's start, a wider rat
// sense on the same object. Walking through the chase trigger, the trigger hears the cat once and
// opens the instruction bar once.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "../platform/world/WorldTestScene.h"
#include "gameplay/gameManager.h"
#include "levels/GameplayLevel.h"
#include "levels/RatsStartChasingTRigger.h"
#include "platform/ui/Widgets.h"
#include "platform/world/Collider.h"
#include "platform/world/Teleport.h"

namespace {

constexpr int kStoryLevel5 = 7;  // level index: three tutorials come first

class RatChaseTrigger : public ::testing::TestWithParam<int> {};

TEST_P(RatChaseTrigger, HearsTheCatOnceAndOpensTheBarOnce) {
  const int mode = GetParam();
  levels_test::GameplayLevel g(mode, kStoryLevel5);
  ASSERT_TRUE(g.ok());
  g.frames(2);
  engine::SceneObject* cat = gameManager::instance->Player.get();
  engine::SceneObject* trigger = g.level("Triggers/StartChasing");
  ASSERT_TRUE(cat && trigger);
  ASSERT_NE(trigger->getComponent<RatsStartChasingTRigger>(), nullptr);
  // The fault needs two colliders on the cat, both live: the capsule and the rat sense.
  int live = 0;
  for (const engine::Collider* c : cat->getComponents<engine::Collider>()) live += c->enabled();
  ASSERT_EQ(live, 2) << "the cat should carry its capsule and its rat sense in this level";

  // After the opening cutscene, once its own instruction bar has come and gone.
  const auto* stick = g.findPath("/Controls/Joystick")->getComponent<engine::Image>();
  ASSERT_TRUE(g.until([&] { return stick->groupInteractable(); }, 30)) << "the opening never ended" << g.tail();
  g.frames(int(4.0 / g.kFrame));

  std::vector<std::string> heard;
  auto* ear = trigger->addComponent<worldtest::Listener>();
  ear->label = "chase";
  ear->log = &heard;

  // Walk the cat along the street through the trigger, from 3 m before it to 3 m past it, at
  // walking pace (0.1 m a frame is 3 m/s), on the ground it stands on.
  const engine::Vec3 spawn = cat->position();
  engine::Vec3 along = trigger->position() - spawn;
  along.y = 0;
  along = glm::normalize(along);
  const engine::Vec3 centre{trigger->position().x, spawn.y, trigger->position().z};
  const std::size_t traceBefore = g.trace.size();
  for (float s = -3.0f; s <= 3.0f; s += 0.1f) {
    engine::teleport(*cat, centre + along * s);
    g.frames(1);
  }
  g.frames(int(4.0 / g.kFrame));  // past the bar's 3 s on screen

  EXPECT_EQ(heard, (std::vector<std::string>{"chase:enter Player", "chase:exit Player"}));
  // A second opening while the bar is up shows nothing new on screen, so the openings and the
  // closings they schedule are counted from the log.
  int barOpened = 0, barClosed = 0;
  for (std::size_t k = traceBefore; k < g.trace.size(); ++k) {
    barOpened += g.trace[k].find("Entered function") != std::string::npos;
    barClosed += g.trace[k].find("Instruction bar closed") != std::string::npos;
  }
  EXPECT_EQ(barOpened, 1) << g.tail();
  EXPECT_EQ(barClosed, 1) << g.tail();
  EXPECT_TRUE(RatsStartChasingTRigger::instance->CatInRange);
}

INSTANTIATE_TEST_SUITE_P(BothModes, RatChaseTrigger, ::testing::Values(0, 1),
                         [](const auto& info) { return "Mode" + std::to_string(info.param); });

}  // namespace
