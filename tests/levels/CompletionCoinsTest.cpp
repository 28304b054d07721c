// The gameplay scene as it ships: the completion dialog shows the coins picked in the level and
// the new balance, as the player sees them once the count has run up.
#include <gtest/gtest.h>

#include "gameplay/gameManager.h"
#include "levels/GameplayLevel.h"
#include "platform/ui/Widgets.h"

namespace {

TEST(CompletionCoins, TheDialogShowsTheCoinsPickedInTheLevel) {
  levels_test::GameplayLevel g(0, 4);
  ASSERT_TRUE(g.ok());
  g.frames(2);
  auto* gm = gameManager::instance.get();
  ASSERT_NE(gm, nullptr);
  gm->OnCoinsCount(5);
  gm->OnCoinsCount(2);
  gm->OnLevelComplete();
  engine::SceneObject* dialog = g.findPath("/Dialogs/CompleteDialog");
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(g.until([&] { return dialog->activeInHierarchy(); }, 10)) << g.tail();
  g.frames(60);  // the count runs up in under a second

  const auto* coins = g.findPath("/Dialogs/CompleteDialog/CoinsText")->getComponent<engine::Text>();
  const auto* total = g.findPath("/Dialogs/CompleteDialog/TotalCoinsText")->getComponent<engine::Text>();
  ASSERT_TRUE(coins && total);
  EXPECT_EQ(gm->CoinsCountTxt.get(), coins) << "the controller writes the picked coins elsewhere";
  EXPECT_TRUE(coins->object().activeInHierarchy());
  EXPECT_EQ(coins->text, "7");
  EXPECT_EQ(total->text, "107");  // 100 for the completion and the 7 picked, from a balance of 0
}

}  // namespace
