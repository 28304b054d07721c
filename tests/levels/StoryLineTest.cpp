// The story levels as they ship: an opening cutscene with a story line shows it under the
// picture while it plays (the HUD is hidden meanwhile), and the line goes away with it.
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/gameManager.h"
#include "levels/GameplayLevel.h"
#include "platform/ui/Widgets.h"

namespace {

struct Opening {
  int mode, index;  // story level N is index N + 2: three tutorials come first
  const char* line;
};

std::vector<Opening> openings() {
  std::vector<Opening> v;
  for (int m = 0; m < 2; ++m) {
    v.push_back({m, 4, " You Are Alone In This Abandoned City, Now You Have To Survive On Your Own. Be Safe! "});
    // Level 5's line is put up by an event of its opening, through InstructionHandler.
    v.push_back({m, 7, "Pass the rats and reach the ruins safely"});
    v.push_back({m, 9, "Reach Your Destination Without Touching The Ground."});
    v.push_back({m, 12, "Drones Are Patroling This Area. Find Your Way To Destination Without Being Detected."});
  }
  return v;
}

class StoryLine : public ::testing::TestWithParam<Opening> {};

TEST_P(StoryLine, ShownWhileTheOpeningPlays) {
  const Opening c = GetParam();
  levels_test::GameplayLevel g(c.mode, c.index);
  ASSERT_TRUE(g.ok());
  g.frames(3);
  auto* gm = gameManager::instance.get();
  ASSERT_TRUE(gm && gm->CutScene_Instruction_Text);
  const engine::Text* line = gm->CutScene_Instruction_Text.get();
  // What the player sees: the line on screen, and the trace of it.
  EXPECT_TRUE(line->visible()) << g.tail();
  EXPECT_EQ(line->text, c.line);
  EXPECT_EQ(g.count("ui text " + line->object().path() + " \"" + c.line + "\""), 1) << g.tail();

  const auto* stick = g.findPath("/Controls/Joystick")->getComponent<engine::Image>();
  ASSERT_TRUE(g.until([&] { return stick->groupInteractable(); }, 30)) << "the opening never ended" << g.tail();
  EXPECT_FALSE(line->visible()) << "the story line stays over the play";
}

INSTANTIATE_TEST_SUITE_P(Openings, StoryLine, ::testing::ValuesIn(openings()), [](const auto& info) {
  return "Mode" + std::to_string(info.param.mode) + "_StoryLevel" + std::to_string(info.param.index - 2);
});

}  // namespace
