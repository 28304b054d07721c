// Revive countdown, rewarded level skip, instruction bar, loading overlay and rate-us popup.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/RateUs.h"
#include "gameplay/GameplayFixture.h"
#include "gameplay/InstructionBarHandling.h"
#include "gameplay/ReviveTimer.h"
#include "services/AdsNetwork.h"

using gameplay_test::GameplayScene;
using gameplay_test::kFrame;
using gameplay_test::LevelSetup;

TEST(ReviveTimerTest, CountsDownTenToZeroAndFailsAtHalfASecond) {
  GameplayScene g({.levelNumber = 2});
  g.frames(2);
  auto* popup = g.t.engine.createObject("Revive");
  popup->setActive(false);
  auto* timer = popup->addComponent<ReviveTimer>();
  timer->ReviveTimeTxt = g.t.engine.createObject("ReviveText")->addComponent<engine::Text>();
  timer->ReviveTime = 3;  // showing the object resets it to 10
  popup->setActive(true);
  EXPECT_EQ(timer->ReviveTime, 10.0f);

  std::vector<std::string> shown;
  int steps = 0;
  float before = 10, atFail = 0, beforeFail = 0;
  while (popup->activeSelf() && steps < 1000) {
    before = timer->ReviveTime;
    g.t.engine.frame(0.02);  // one physics step per frame
    ++steps;
    const std::string& txt = timer->ReviveTimeTxt->text;
    if (shown.empty() || shown.back() != txt) shown.push_back(txt);
    atFail = timer->ReviveTime;
    beforeFail = before;
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
  // Reported in the first step that leaves 0.5 s or less (0.5 rounds to even, 0): step 475.
  EXPECT_LE(atFail, 0.5f + 1e-4f);
  EXPECT_GT(beforeFail, 0.5f + 1e-4f - 0.02f);
  EXPECT_NEAR(steps, 475, 1);
  EXPECT_TRUE(timer->LevelFailed);
  EXPECT_EQ(g.gm->gameStatus, GameStatus::GameOver);
}

TEST(ReviveTimerTest, RevivedFreezesTheCountdown) {
  GameplayScene g({.levelNumber = 2});
  g.frames(2);
  auto* popup = g.t.engine.createObject("Revive");
  auto* timer = popup->addComponent<ReviveTimer>();
  g.t.engine.frame(0.02 * 50);  // 50 steps, but at most 8 per frame
  const float left = timer->ReviveTime;
  EXPECT_LT(left, 10.0f);
  g.gm->Revived = true;
  for (int i = 0; i < 600; ++i) g.t.engine.frame(0.02);
  EXPECT_EQ(timer->ReviveTime, left);
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_EQ(g.gm->gameStatus, GameStatus::GamePlaying);
}

TEST(RewardedSkip, OfflineNotReadyAndGranted) {
  enum class Net { Offline, NoController, NotReady, Granted };
  struct Case {
    Net net;
    bool checkInternet, rewarded;
  } cases[] = {
      {Net::Offline, true, false},
      {Net::NoController, true, false},  // a scene run on its own: treated as a failed ad
      {Net::NotReady, true, false},
      {Net::Granted, false, true},
  };
  for (const auto& c : cases) {
    GameplayScene g({.levelNumber = 4, .online = c.net != Net::Offline});
    if (c.net != Net::NoController) g.t.engine.createObject("Ads")->addComponent<AdsNetwork>();
    g.frames(2);
    if (c.net == Net::Granted) g.frames(int(3.0 / kFrame));  // the house client initialises and loads
    g.gm->WatchVideo();
    EXPECT_TRUE(g.shown(g.gm->PermissionForAd));
    g.gm->WatchVideo_yes();
    if (c.net == Net::Granted) g.until([&] { return g.shown(g.gm->youAreRewarded); }, 20);
    EXPECT_EQ(g.shown(g.gm->CheckInternet), c.checkInternet) << int(c.net);
    EXPECT_EQ(g.shown(g.gm->youAreRewarded), c.rewarded) << int(c.net);
    EXPECT_EQ(g.count("ad show rewarded"), c.net == Net::Granted ? 1 : 0) << int(c.net);
    if (c.net == Net::Offline) {
      EXPECT_EQ(g.count("ad request rewarded"), 0);  // offline: no request at all
      EXPECT_FALSE(g.shown(g.gm->PermissionForAd));
    }
    if (c.net == Net::Granted) EXPECT_FALSE(g.shown(g.gm->PermissionForAd));
  }
}

TEST(InstructionBar, SecondPressWhileOpenIsClosedByTheFirstSchedule) {
  GameplayScene g({.levelNumber = 1});
  g.frames(2);
  auto* own = g.t.engine.createObject("Bar")->addComponent<InstructionBarHandling>();
  own->iButton = g.t.engine.createObject("OwnButton");
  // Both bars on a canvas, as in the game, so the trace tells when the player sees them.
  auto* hud = g.t.engine.createObject("Hud");
  hud->addComponent<engine::Canvas>();
  g.gm->InstructionBar->setParent(hud);
  own->InstructionBar = g.t.engine.createObject("OwnBar", hud);
  own->InstructionBar->setActive(false);
  for (auto* bar : {g.gm->InstructionBar.get(), own->InstructionBar.get()})
    g.t.engine.createObject("Tip", bar)->addComponent<engine::Text>()->text = "Jump the gap";
  EXPECT_EQ(InstructionBarHandling::instance.get(), own);
  struct Bar {
    const char* name;
    std::function<void()> press;
    engine::Ref<engine::SceneObject> button, bar;
  } bars[] = {
      {"gameManager", [&] { g.gm->i_Button_Pressed(); }, g.gm->iButton, g.gm->InstructionBar},
      {"InstructionBarHandling", [&] { own->i_Button_Pressed(); }, own->iButton, own->InstructionBar},
  };
  for (auto& b : bars) {
    const int closes = g.count("BarDeactivate called");
    const double t0 = g.now();
    b.press();
    EXPECT_FALSE(b.button->activeSelf()) << b.name;
    EXPECT_TRUE(b.bar->activeSelf()) << b.name;
    g.until([&] { return g.now() - t0 >= 2.0; });
    b.press();
    // The first schedule closes it 3 s after the first press, 1 s after the second.
    g.until([&] { return !b.bar->activeSelf(); });
    EXPECT_NEAR(g.now() - t0, 3.0, kFrame + 1e-6) << b.name;
    EXPECT_TRUE(b.button->activeSelf()) << b.name;
    g.until([&] { return g.count("BarDeactivate called") == closes + 2; });
    EXPECT_NEAR(g.now() - t0, 5.0, kFrame + 1e-6) << b.name;  // second close: no visible change
    EXPECT_FALSE(b.bar->activeSelf()) << b.name;
    // On screen: shown once, hidden once, though pressed and closed twice.
    EXPECT_EQ(g.count("ui show " + b.bar->path()), 1) << b.name;
    EXPECT_EQ(g.count("ui hide " + b.bar->path()), 1) << b.name;
  }
}

TEST(LoadingOverlay, AdTitleOnlyWhenLeavingThePauseDialogOnline) {
  enum class From { Pause, Completed, Failed };
  struct Case {
    From from;
    bool online, adTitle;
  } cases[] = {
      {From::Pause, true, true},
      {From::Pause, false, false},
      {From::Completed, true, false},
      {From::Failed, true, false},
  };
  for (const auto& c : cases) {
    GameplayScene g({.levelNumber = 3, .online = c.online, .controllers = true});
    g.frames(2);
    if (c.from == From::Completed) g.gm->OnLevelComplete();
    if (c.from == From::Failed) g.gm->OnLevelFail();
    g.until([&] { return g.dialog(1) || g.dialog(3); }, 4);
    if (c.from == From::Pause) g.gm->Pause();
    g.gm->Menu();
    EXPECT_TRUE(g.shown(g.gm->Loading));
    EXPECT_EQ(g.gm->LoadingTitile->sprite.path == "sprites/loading_title_ad.png", c.adTitle) << int(c.from) << c.online;
    EXPECT_FALSE(g.gm->NavigatedFromPauseMenu);
    EXPECT_EQ(g.t.engine.time().timeScale(), 1.0f);
    // The overlay asks for an interstitial: shown if one has loaded, else one is loaded. (An
    // interstitial that closes is reloaded by the ad controller itself: not the overlay's call.)
    const auto asked = [&] {
      return g.count("ad show interstitial") + g.count("ad request interstitial") - g.count("ad closed interstitial");
    };
    const int before = asked();
    const double t0 = g.now();
    g.until([&] { return asked() > before; });
    EXPECT_NEAR(g.now() - t0, 3.0, kFrame + 1e-6) << int(c.from) << c.online;
  }
}

TEST(RateUsPopup, ShownFromTheThirdCheckUntilTheLinkIsFollowed) {
  GameplayScene g({.levelNumber = 1});
  RateUs::RateUsCount = 0;
  auto* popupObj = g.t.engine.createObject("RateUsPopup");
  popupObj->setActive(false);
  auto* rate = g.t.engine.createObject("RateUs")->addComponent<RateUs>();
  rate->RateUsPopup = popupObj;
  const bool want[] = {false, false, true};
  for (bool w : want) {
    rate->CheckForRateUs();
    EXPECT_EQ(popupObj->activeSelf(), w);
  }
  rate->NotNow();
  rate->CheckForRateUs();
  EXPECT_TRUE(popupObj->activeSelf());  // the count is not reset
  rate->GoToStoreLink();
  EXPECT_FALSE(popupObj->activeSelf());
  EXPECT_EQ(g.pref(keys::RateUsDone), 1);
  rate->CheckForRateUs();
  EXPECT_FALSE(popupObj->activeSelf());
  EXPECT_EQ(RateUs::RateUsCount, 4);  // the check after the link stops before counting
  RateUs::RateUsCount = 0;  // it lives for the process; later tests start a fresh run
}

TEST(RewardedSkip, AGrantedSkipFromTheFailureDialogCompletesTheLevel) {
  // The skip button lives on the failure dialog: after the ad, the level counts as completed,
  // with the same dialog, coins and progress as a played one (level 4 -> "Level_Number" 5).
  GameplayScene g({.levelNumber = 4});
  g.t.engine.createObject("Ads")->addComponent<AdsNetwork>();
  g.frames(int(3.0 / kFrame));  // the house client initialises and loads
  g.gm->OnLevelFail();
  ASSERT_GE(g.until([&] { return g.shown(g.gm->Dialogs[gameManager::FailedDialog]); }, 10), 0);
  g.gm->WatchVideo();
  g.gm->WatchVideo_yes();
  ASSERT_GE(g.until([&] { return g.shown(g.gm->youAreRewarded); }, 20), 0);
  const int cash = g.t.engine.prefs().getInt(keys::Cash);
  g.gm->ok_RewardedPannel();
  ASSERT_GE(g.until([&] { return g.shown(g.gm->Dialogs[gameManager::CompleteDialog]); }, 10), 0);
  EXPECT_FALSE(g.shown(g.gm->Dialogs[gameManager::FailedDialog]));
  EXPECT_EQ(g.t.engine.prefs().getInt(keys::Level_Number), 5);
  EXPECT_EQ(g.t.engine.prefs().getInt(keys::Cash), cash + 100);
}
