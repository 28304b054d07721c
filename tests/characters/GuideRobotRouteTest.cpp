// Story level 6 as it ships: after the follow cutscene the guide robot walks its whole route to
// its last waypoint in both modes, whether the cat keeps up with it or stays behind.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "characters/RoboGuideAI.h"
#include "gameplay/gameManager.h"
#include "levels/GameplayLevel.h"
#include "levels/GuideFollowing.h"
#include "platform/world/Teleport.h"

namespace {

constexpr int kStoryLevel6 = 8;  // level index: three tutorials come first

struct Case {
  int mode;
  bool catFollows;
};

class GuideRobotRoute : public ::testing::TestWithParam<Case> {};

TEST_P(GuideRobotRoute, WalksToItsLastWaypoint) {
  const auto [mode, follows] = GetParam();
  levels_test::GameplayLevel g(mode, kStoryLevel6);
  ASSERT_TRUE(g.ok());
  g.frames(2);
  engine::SceneObject* cat = gameManager::instance->Player.get();
  engine::SceneObject* meeting = g.level("Meeting/MeetingPoint");
  engine::SceneObject* robot = g.level("GuiderRobot");
  ASSERT_TRUE(cat && meeting && robot);
  auto* guide = robot->getComponent<RoboGuideAI>();
  ASSERT_NE(guide, nullptr);

  engine::teleport(*cat, meeting->position());
  ASSERT_TRUE(g.until([&] { return robot->activeInHierarchy(); }, 10)) << "the follow cutscene never ended" << g.tail();
  const engine::Vec3 meetingPoint = cat->position();

  auto keepUp = [&] {
    if (!follows) return;
    // A step behind the robot, as a player walking after it would be.
    const engine::Vec3 back = robot->position() - robot->forward() * 1.5f;
    engine::teleport(*cat, {back.x, cat->position().y, back.z});
  };
  // 14 waypoints about 60 m apart in all at 2.6 m/s: well inside 60 s.
  const bool reached = g.until(
      [&] {
        keepUp();
        return guide->Reached;
      },
      60);
  ASSERT_TRUE(reached) << "stuck heading for waypoint " << guide->TargetWayPointIndex << " at " << robot->position().x << ", "
                       << robot->position().z << g.tail();
  // Reached comes with the advance past index 12: the robot then walks on to its 14th waypoint.
  EXPECT_EQ(guide->TargetWayPointIndex, 13);
  engine::SceneObject* last = guide->Waypoints[13].get();
  ASSERT_NE(last, nullptr);
  auto flat = [](engine::Vec3 d) { return glm::length(glm::vec2(d.x, d.z)); };
  EXPECT_TRUE(g.until(
      [&] {
        keepUp();
        return flat(robot->position() - last->position()) < 0.3f;
      },
      5))
      << "stopped " << flat(robot->position() - last->position()) << " m short of its last waypoint";
  g.frames(30);
  EXPECT_LT(flat(robot->position() - last->position()), 0.3f) << "it stays there";
  EXPECT_EQ(guide->TargetWayPointIndex, 13);
  ASSERT_NE(IsCatFollowing::instance.get(), nullptr);
  EXPECT_EQ(IsCatFollowing::instance->Cat_is_following, follows);
  if (!follows) EXPECT_LT(glm::distance(cat->position(), meetingPoint), 0.5f) << "the cat stayed where it met the robot";
}

INSTANTIATE_TEST_SUITE_P(BothModes, GuideRobotRoute,
                         ::testing::Values(Case{0, false}, Case{0, true}, Case{1, false}, Case{1, true}),
                         [](const auto& info) {
                           return "Mode" + std::to_string(info.param.mode) + (info.param.catFollows ? "_CatFollows" : "_CatStays");
                         });

}  // namespace
