// Every level whose opening takes the controls away while the cat stays in the scene: a stick
// held hard and a jump pressed over and over move the cat not at all until the controls come
// back, and move it once they have.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "gameplay/gameManager.h"
#include "levels/GameplayLevel.h"
#include "platform/ui/Widgets.h"

namespace {

constexpr int kStoryLevel7 = 9;  // level index: three tutorials come first

struct LevelCase {
  int mode, index;
};

std::vector<LevelCase> allLevels() {
  std::vector<LevelCase> v;
  for (int m = 0; m < 2; ++m)
    for (int i = 0; i < 15; ++i) v.push_back({m, i});
  return v;
}

float flat(engine::Vec3 d) { return glm::length(glm::vec2(d.x, d.z)); }

class OpeningControls : public ::testing::TestWithParam<LevelCase> {};

TEST_P(OpeningControls, NoInputMovesTheCatWhileTheControlsAreAway) {
  const auto [mode, index] = GetParam();
  levels_test::GameplayLevel g(mode, index);
  ASSERT_TRUE(g.ok());
  g.frames(2);
  engine::SceneObject* cat = gameManager::instance->Player.get();
  engine::SceneObject* stickObject = g.findPath("/Controls/Joystick");
  ASSERT_TRUE(cat && stickObject);
  const auto* stick = stickObject->getComponent<engine::Image>();
  ASSERT_NE(stick, nullptr);
  // What the player sees: the joystick shown and taking taps.
  auto controlsAway = [&] { return !stick->groupInteractable(); };
  const bool applies = cat->activeInHierarchy() && controlsAway();
  // Story level 7 opens on the roof with the cat in view and the controls away: the case that
  // failed players, so it must never be skipped.
  if (index == kStoryLevel7) ASSERT_TRUE(applies) << "story level 7's opening no longer takes the controls";
  if (!applies) GTEST_SKIP() << "the opening leaves the player the controls or hides the cat";

  auto& input = g.e->input();
  const engine::Vec3 start = cat->position();
  float moved = 0;
  int frame = 0;
  const bool back = g.until(
      [&] {
        moved = std::max(moved, flat(cat->position() - start));
        if (!controlsAway() || !cat->activeInHierarchy()) return true;
        input.setStick({0.3f, 1.0f});
        if (frame++ % 10 == 0) input.pressKey("Space");
        else input.releaseKey("Space");
        return false;
      },
      20);
  input.releaseKey("Space");
  EXPECT_TRUE(back) << "the controls never came back";
  EXPECT_LT(moved, 0.05f) << "the cat walked " << moved << " m during the opening";
  EXPECT_EQ(g.count("Status=Failed"), 0) << g.tail();
  if (!back || !cat->activeInHierarchy()) return;

  // Once they are back the same stick walks the cat.
  const engine::Vec3 from = cat->position();
  g.frames(int(1.0 / g.kFrame));
  input.setStick({0, 0});
  EXPECT_GT(flat(cat->position() - from), 0.3f) << "the stick does nothing after the opening";
}

INSTANTIATE_TEST_SUITE_P(BothModes, OpeningControls, ::testing::ValuesIn(allLevels()), [](const auto& info) {
  return "Mode" + std::to_string(info.param.mode) + "_Level" + std::to_string(info.param.index + 1);
});

}  // namespace
