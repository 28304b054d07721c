// The gameplay scene as it ships, in a timed level with 10 s left: the warning shows a picture of
// its own (not the title of the failure that has not happened) and the timer starts to pulse.
#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/gameManager.h"
#include "levels/GameplayLevel.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Widgets.h"

namespace {

constexpr int kTimedLevel = 5;  // 60 s

TEST(LowTimeWarning, OwnPictureAndAPulsingTimer) {
  levels_test::GameplayLevel g(0, kTimedLevel);
  ASSERT_TRUE(g.ok());
  auto* gm = gameManager::instance.get();
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(g.until([&] { return gm->IsGameStart && gm->gameStatus == GameStatus::GamePlaying; }, 60)) << g.tail();
  ASSERT_TRUE(gm->gamePlayTime && gm->timeAlarm);
  auto* timer = gm->gamePlayTime.get();
  EXPECT_FALSE(gm->timeAlarm->activeInHierarchy());
  const engine::Color calm = timer->color;

  gm->gameTime = 10.5f;
  ASSERT_TRUE(g.until([&] { return gm->IsTimeLess; }, 2));
  ASSERT_GT(gm->gameTime, 9.0f) << "time is still left";

  // The warning's picture is a real file and not the time-over title.
  EXPECT_TRUE(gm->timeAlarm->activeInHierarchy());
  const auto* picture = gm->timeAlarm->getComponent<engine::Image>();
  ASSERT_NE(picture, nullptr);
  EXPECT_NE(picture->sprite.path, gm->TimeOverSprite.path);
  EXPECT_FALSE(g.e->assets().resolve(picture->sprite.path).empty()) << picture->sprite.path;

  // "Timer Txt Anim" is a state of the timer's animator, and the text pulses while it plays.
  const auto* anim = timer->object().getComponent<engine::Animator>();
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->currentState(), "Timer Txt Anim");
  float low = 1, high = 0;
  for (int i = 0; i < 30; ++i) {
    g.frames(1);
    low = std::min(low, timer->color.y);
    high = std::max(high, timer->color.y);
  }
  EXPECT_GT(high - low, 0.4f) << "the timer's colour does not pulse";
  EXPECT_EQ(calm, engine::Color(1, 1, 1, 1)) << "the timer was not calm before";
}

}  // namespace
