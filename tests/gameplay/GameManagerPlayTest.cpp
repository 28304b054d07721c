// Level start, timer, pause and the start interstitial of the gameplay controller.
#include <gtest/gtest.h>

#include "gameplay/GameplayFixture.h"

using gameplay_test::GameplayScene;
using gameplay_test::kFrame;
using gameplay_test::LevelSetup;

TEST(GameManagerTimer, DisplayFormatTable) {
  struct Case {
    float m, s, ms;
    const char* want;
  } cases[] = {
      {1, 5, 0, "01:05:00"},     // 65.3 s left: floor(65.3/60) = 1, floor(65.3-60) = 5
      {0, 0, 0, "00:00:00"},
      {0, 9, 90.4f, "00:09:90"},  // the counter rounds to the nearest whole number
      {12, 59, 7.5f, "12:59:08"},  // halves go up
      {100, 0, 3, "100:00:03"},    // at least two digits, more when needed
  };
  for (const auto& c : cases) EXPECT_EQ(gameManager::formatTimer(c.m, c.s, c.ms), c.want) << c.want;
}

TEST(GameManagerTimer, ReadsMinutesAndSecondsLeft) {
  GameplayScene g({.levelNumber = 3, .timed = true, .time = 65.3f});
  g.frames(2);  // start, then the first ticks: 65.3 - 2/60 = 65.27 s left
  EXPECT_TRUE(g.shown(g.gm->TimeUi));
  EXPECT_EQ(g.gm->gamePlayTime->text.substr(0, 6), "01:05:");
}

TEST(GameManagerTimer, UntimedLevelNeverShowsTheTimerNorFails) {
  GameplayScene g({.levelNumber = 2, .timed = false, .time = 1});
  g.frames(300);
  EXPECT_FALSE(g.shown(g.gm->TimeUi));
  EXPECT_EQ(g.gm->gameStatus, GameStatus::GamePlaying);
}

TEST(GameManagerTimer, WarningStartsOnceAndTimeOutFailsOnce) {
  GameplayScene g({.levelNumber = 4, .timed = true, .time = 10.5f, .controllers = true});
  int alarmStarts = 0;
  bool wasShown = false;
  double warnedAt = -1;
  const double start = g.now();
  while (g.now() - start < 15) {
    g.frames(1);
    const bool s = g.shown(g.gm->timeAlarm);
    if (s && !wasShown) {
      ++alarmStarts;
      if (warnedAt < 0) warnedAt = g.now() - start;
    }
    wasShown = s;
  }
  // The first frame starts the scene and ticks: 10.5 s left reaches 10 after 30 frames = 0.5 s.
  EXPECT_NEAR(warnedAt, 0.5, 1.5 * kFrame);
  EXPECT_EQ(alarmStarts, 1);
  EXPECT_TRUE(g.gm->IsTimeLess);
  EXPECT_EQ(g.count("low-time animation skipped"), 0);  // the timer's animator was asked
  EXPECT_TRUE(g.gm->IsTimeOver);
  EXPECT_TRUE(g.gm->isGameOver);
  EXPECT_EQ(g.gm->gamePlayTime->text, "00:00:00");
  EXPECT_EQ(g.count("analytics custom Level Number=4 Status=Failed"), 1);  // one failure report
  EXPECT_TRUE(g.dialog(gameManager::FailedDialog));
  EXPECT_EQ(g.gm->GameOverTitile->sprite.path, "sprites/time_over.png");
  EXPECT_EQ(g.gm->GameOverTitile->size, engine::Vec2(512, 128));
  EXPECT_EQ(g.pref(keys::Level_Number), 4);  // failure saves no progress
}

TEST(GameManagerStart, PlacesTheCatAndOpensTheModeLevel) {
  GameplayScene g({.levelNumber = 6, .mode = 1});
  g.frames(1);
  EXPECT_EQ(g.gm->LevelNumber, 5);
  EXPECT_TRUE(g.gm->ModeContainer[1]->activeSelf());
  EXPECT_TRUE(g.gm->EnvContainer[1]->activeSelf());
  EXPECT_FALSE(g.gm->ModeContainer[0]->activeSelf());
  EXPECT_EQ(g.gm->AllLevelsData[5].Levels.get(), g.gm->ModeContainer[1]->child(5));
  EXPECT_TRUE(g.gm->AllLevelsData[5].Levels->activeSelf());
  EXPECT_FALSE(g.gm->AllLevelsData[4].Levels->activeSelf());
  EXPECT_EQ(g.gm->Player->position(), engine::Vec3(5, 1, 0));  // marker 6 of mode 1
  EXPECT_EQ(g.gm->gameStatus, GameStatus::GamePlaying);
  EXPECT_FALSE(g.shown(g.gm->Story));  // closed in the step that opened it
  EXPECT_TRUE(g.shown(g.gm->hud));
  EXPECT_TRUE(g.controls->enabled);
  EXPECT_EQ(g.rig->bindingMode, engine::RigBindingMode::LockToTarget);
  EXPECT_EQ(g.pref(keys::FirstPlay), 1);
  // The story is still typed: 0.2 s, then one letter every 0.1 s ("Story 6" has 7).
  g.frames(int(std::ceil((0.2 + 7 * 0.1) / kFrame)) + 2);
  EXPECT_EQ(g.gm->textComp->text, "Story 6");
  EXPECT_EQ(g.rig->bindingMode, engine::RigBindingMode::LockToTarget);
  g.frames(int(std::ceil((2.0 - 0.9) / kFrame)) + 2);
  EXPECT_EQ(g.rig->bindingMode, engine::RigBindingMode::WorldSpace);  // 2 s after start
}

TEST(GameManagerStart, DamagedLevelNumberIsClampedIntoTheRecords) {
  struct Case {
    int saved, index;
  } cases[] = {{0, 0}, {-3, 0}, {16, 14}, {99, 14}, {7, 6}};
  for (const auto& c : cases) {
    GameplayScene g({.levelNumber = c.saved});
    EXPECT_EQ(g.gm->LevelNumber, c.index) << c.saved;
    EXPECT_EQ(g.count("is outside 1..15"), c.saved >= 1 && c.saved <= 15 ? 0 : 1) << c.saved;
    g.frames(2);  // starts without touching a missing record
    EXPECT_EQ(g.gm->gameStatus, GameStatus::GamePlaying) << c.saved;
  }
}

TEST(GameManagerStart, StartInterstitialOnEverySecondEligibleStart) {
  gameManager::adsControl = 0;
  struct Case {
    bool eligible, online;
    int countAfter;
    bool notice;
  } runs[] = {
      {true, true, 1, false},   // first eligible start: odd, no notice
      {true, true, 2, true},    // second: even, notice and interstitial
      {false, true, 2, false},  // Next/Retry reloads are not eligible
      {true, true, 3, false},
      {true, false, 4, false},  // even but offline: no notice (the request is still made)
  };
  for (const auto& r : runs) {
    GameplayScene g({.levelNumber = 1, .showAdOnGameplay = r.eligible, .online = r.online, .controllers = true});
    g.frames(2);
    EXPECT_EQ(gameManager::adsControl, r.countAfter);
    EXPECT_EQ(g.dialog(gameManager::AdNoticeDialog), r.notice) << r.countAfter;
    EXPECT_EQ(g.pref(keys::ShowAdOnGameplay), 0);  // consumed
    const bool even = r.countAfter % 2 == 0 && r.eligible;
    g.until([&] { return g.now() > 2.3; });
    EXPECT_FALSE(g.dialog(gameManager::AdNoticeDialog));
    // Online the interstitial has loaded by then and shows; offline it never loaded, so one is asked for.
    EXPECT_EQ(g.count(r.online ? "ad show interstitial" : "ad request interstitial"), even ? 1 : 0) << r.countAfter;
  }
}

TEST(GameManagerPause, BackKeyPausesOnceAndResumeRestoresTime) {
  GameplayScene g({.levelNumber = 2, .timed = true, .time = 60});
  g.frames(2);
  g.tapEscape();
  EXPECT_EQ(g.gm->gameStatus, GameStatus::Pause);
  EXPECT_EQ(g.t.engine.time().timeScale(), 0.0f);
  EXPECT_TRUE(g.dialog(gameManager::PauseDialog));
  EXPECT_FALSE(g.shown(g.gm->hud));
  EXPECT_FALSE(g.shown(g.gm->PlayerControls));
  EXPECT_TRUE(g.gm->NavigatedFromPauseMenu);
  const float frozen = g.gm->gameTime;
  const int clicks = g.count("gameManager.buttonClick");
  g.tapEscape();  // finds Pause: nothing
  g.frames(30);
  EXPECT_EQ(g.count("gameManager.buttonClick"), clicks);
  EXPECT_EQ(g.gm->gameTime, frozen);

  g.gm->Resume();
  EXPECT_EQ(g.gm->gameStatus, GameStatus::GamePlaying);
  EXPECT_EQ(g.t.engine.time().timeScale(), 1.0f);
  EXPECT_FALSE(g.dialog(gameManager::PauseDialog));
  EXPECT_TRUE(g.shown(g.gm->hud));
  EXPECT_FALSE(g.gm->NavigatedFromPauseMenu);
  g.frames(6);
  EXPECT_NEAR(g.gm->gameTime, frozen - 6 * kFrame, 1e-4);
}

TEST(GameManagerPause, BackKeyDoesNothingAfterTheOutcome) {
  for (bool fail : {true, false}) {
    GameplayScene g({.levelNumber = 2});
    g.frames(2);
    fail ? g.gm->OnLevelFail() : g.gm->OnLevelComplete();
    const GameStatus after = g.gm->gameStatus;
    g.tapEscape();
    EXPECT_EQ(g.gm->gameStatus, after);
    EXPECT_FALSE(g.dialog(gameManager::PauseDialog));
    EXPECT_EQ(g.t.engine.time().timeScale(), 1.0f);
  }
}
