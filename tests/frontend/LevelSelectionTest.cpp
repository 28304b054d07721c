#include "FrontendFixture.h"
#include "base/PrefKeys.h"
#include "frontend/Loading.h"
#include "frontend/ModeSelection.h"
#include "frontend/levelManager.h"

namespace {

using frontend_test::FrontendFixture;
constexpr int kLevels = 15;

// Two modes, each with a container of 15 level buttons (children: lock, untouched, ad mark).
class LevelSelectionTest : public FrontendFixture {
 protected:
  LevelSelectionTest() : FrontendFixture("05_LevelSelection") {}

  levelManager* build() {
    auto* lm = obj("LevelManager")->addComponent<levelManager>();
    for (int m = 0; m < 2; ++m) {
      lm->ModeContainer.push_back(ref(obj("Mode" + std::to_string(m), false)));
      auto* c = obj("Levels" + std::to_string(m), false);
      for (int i = 0; i < kLevels; ++i) {
        auto* b = button("L" + std::to_string(i), true, c);
        for (const char* child : {"Lock", "Stars", "AdMark"}) obj(child, false, &b->object());
      }
      lm->LevelBtnsContainer.push_back(ref(c));
    }
    lm->Loading = ref(obj("Overlay", false));
    lm->CheckInternet = ref(obj("CheckInternet", false));
    lm->PermissionForAd = ref(obj("Permission", false));
    lm->youAreRewarded = ref(obj("Rewarded", false));
    lm->WatchVideoButton = ref(obj("UnlockNext", true));
    t.frames(1);
    return lm;
  }
  // "o" open (interactable, no marks), "L" locked, "A" locked with the ad mark.
  std::string layout(levelManager* lm) {
    std::string s;
    for (auto& r : lm->levelButton) {
      engine::Button* b = r.get();
      const bool lock = b->object().child(0)->activeSelf(), ad = b->object().child(2)->activeSelf();
      s += b->interactable && !lock && !ad ? 'o' : (!b->interactable && lock ? (ad ? 'A' : 'L') : '?');
    }
    return s;
  }
};

TEST_F(LevelSelectionTest, LockLayoutFollowsTheUnlockKeysAndTheFrontier) {
  struct Case {
    const char* name;
    int levelCompleted;
    std::vector<int> unlocked;  // indices with "levels_1_i" = 1 besides index 0
    const char* expect;
  } cases[] = {
      // The mark sits on the first locked level, the one a rewarded unlock opens.
      {"fresh install", 0, {}, "oALLLLLLLLLLLLL"},
      // Normal completions leave the frontier at 0: the mark still moves on with the keys.
      {"levels opened by completion", 0, {1, 2, 3}, "ooooALLLLLLLLLL"},
      {"frontier 5 with keys to 5", 5, {1, 2, 3, 4, 5}, "ooooooALLLLLLLL"},
      // A frontier ahead of the keys opens nothing by itself.
      {"frontier ahead of the keys", 9, {1}, "ooALLLLLLLLLLLL"},
      {"every level open", 14, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, "ooooooooooooooo"},
      {"last level locked", 14, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, "ooooooooooooooA"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    prefs().reset();
    prefs().setInt(keys::SceneNumber, 1);
    prefs().setInt(keys::Level_Completed, c.levelCompleted);
    for (int i : c.unlocked) prefs().setInt(keys::levelUnlocked(1, i), 1);
    auto* lm = build();
    EXPECT_EQ(layout(lm), c.expect);
    // The screen's unlock control is offered exactly while a level is left to unlock.
    EXPECT_EQ(lm->WatchVideoButton->activeSelf(), std::string(c.expect).find('A') != std::string::npos);
    EXPECT_EQ(prefs().getInt(keys::levelUnlocked(1, 0)), 1);
    EXPECT_TRUE(lm->ModeContainer[1]->activeSelf());
    EXPECT_FALSE(lm->ModeContainer[0]->activeSelf());
    EXPECT_EQ(lm->LevelContainer.get(), lm->LevelBtnsContainer[1].get());
    for (auto* o : {"LevelManager", "Mode0", "Mode1", "Levels0", "Levels1", "Overlay", "CheckInternet", "Permission", "Rewarded", "UnlockNext"})
      e().findObject(std::string("/") + o)->destroy();
    t.frames(1);
  }
}

TEST_F(LevelSelectionTest, OneRewardedUnlockOpensTheMarkedLevelAndMovesTheMark) {
  auto* lm = build();
  ASSERT_EQ(layout(lm), "oALLLLLLLLLLLLL");
  lm->WatchVideo();
  EXPECT_TRUE(lm->PermissionForAd->activeSelf());
  lm->RewardSuccessfull();  // as the ad controller calls it after the reward
  EXPECT_FALSE(lm->PermissionForAd->activeSelf());
  EXPECT_TRUE(lm->youAreRewarded->activeSelf());
  EXPECT_EQ(prefs().getInt(keys::Level_Completed), 1);
  EXPECT_EQ(prefs().getInt(keys::levelUnlocked(0, 1)), 1);
  lm->ok_RewardedPannel();
  EXPECT_FALSE(lm->youAreRewarded->activeSelf());
  EXPECT_EQ(layout(lm), "ooALLLLLLLLLLLL");
}

TEST_F(LevelSelectionTest, RewardedUnlockAfterNormalCompletionsOpensALockedLevelOrIsNotOffered) {
  // Three completions opened indices 1 to 3 and left "Level_Completed" at 0.
  for (int i = 1; i <= 3; ++i) prefs().setInt(keys::levelUnlocked(0, i), 1);
  auto* lm = build();
  lm->WatchVideo();
  lm->RewardSuccessfull();
  EXPECT_EQ(prefs().getInt(keys::levelUnlocked(0, 4)), 1) << "the ad opens the first locked level";
  EXPECT_EQ(prefs().getInt(keys::Level_Completed), 4);
  lm->ok_RewardedPannel();
  EXPECT_EQ(layout(lm), "oooooALLLLLLLLL");
  // With every level open the unlock is neither shown nor offered.
  for (int i = 5; i < kLevels; ++i) prefs().setInt(keys::levelUnlocked(0, i), 1);
  lm->LevelsUnlocking();
  EXPECT_FALSE(lm->WatchVideoButton->activeSelf());
  lm->WatchVideo();
  EXPECT_FALSE(lm->PermissionForAd->activeSelf());
}

TEST_F(LevelSelectionTest, RewardedRequestWithoutAdControllerOrOfflineShowsCheckInternet) {
  auto* lm = build();
  lm->WatchVideo();
  lm->WatchVideo_yes();  // no AdsNetwork in this scene: the failure action runs
  EXPECT_TRUE(lm->CheckInternet->activeSelf());
  EXPECT_FALSE(lm->PermissionForAd->activeSelf()) << "one state at a time: the failure replaces the question";
  EXPECT_EQ(prefs().getInt(keys::Level_Completed), 0);
  lm->Ok_CheckInternet();
  EXPECT_FALSE(lm->CheckInternet->activeSelf());
  e().device().setReachability(engine::Reachability::NotReachable);
  lm->WatchVideo_yes();
  EXPECT_TRUE(lm->CheckInternet->activeSelf());
  EXPECT_FALSE(lm->PermissionForAd->activeSelf());
}

TEST_F(LevelSelectionTest, SavedModeBeyondTheContainersIsClampedWithALogLine) {
  prefs().setInt(keys::SceneNumber, 7);
  auto* lm = build();
  EXPECT_EQ(lm->LevelContainer.get(), lm->LevelBtnsContainer[1].get());
  EXPECT_EQ(traced("saved mode 7 is beyond the 2 mode containers; using 1"), 1);
}

TEST_F(LevelSelectionTest, LevelButtonSavesTheLevelAndLoadsGameplayTwoSecondsLater) {
  auto* lm = build();
  lm->levelSetting(1);
  EXPECT_EQ(prefs().getInt(keys::Level_Number), 1);
  EXPECT_TRUE(lm->Loading->activeSelf()) << "the overlay shows at once";
  run(1.8);
  EXPECT_EQ(e().activeSceneName(), "05_LevelSelection");
  run(0.4);
  EXPECT_EQ(e().activeSceneName(), "06_GamePlay");
}

// The mode chosen in mode selection is what a later level selection shows.
TEST_F(LevelSelectionTest, ChosenModePersistsIntoLevelSelection) {
  auto* play = button("Play");
  play->interactable = false;
  auto* ms = obj("Modes")->addComponent<ModeSelection>();
  ms->PlayBtn = ref(&play->object());
  for (int m = 0; m < 2; ++m) {
    auto* b = obj("ModeBtn" + std::to_string(m));
    obj("Highlight", m == 0, b);
    ms->ModeBtns.push_back(ref(b));
  }
  ms->SelectMode(1);
  EXPECT_EQ(prefs().getInt(keys::SceneNumber), 1);
  EXPECT_FALSE(ms->ModeBtns[0]->child(0)->activeSelf());
  EXPECT_TRUE(ms->ModeBtns[1]->child(0)->activeSelf());
  EXPECT_TRUE(play->interactable);
  ms->SelectMode(2);  // no such mode button
  EXPECT_EQ(prefs().getInt(keys::SceneNumber), 1);
  auto* lm = build();
  EXPECT_EQ(lm->LevelContainer.get(), lm->LevelBtnsContainer[1].get());
}

// Both loading operations take a scene and a wait; a button in a scene gives both.
TEST_F(LevelSelectionTest, ButtonsLeaveThroughEitherLoadingOperationWithTheSceneAndTheWait) {
  struct Case {
    const char* what;
    const char* type;
    std::vector<engine::OpArg> args;
    double seconds;  // until the scene changes
    const char* scene;
  } cases[] = {
      {"the level selection's, by name", "levelManager", {engine::OpArg::ofString("02_MainMenu"), engine::OpArg::ofFloat(1.5f)}, 1.5,
       "02_MainMenu"},
      // The overlay adds its own 2 s; an integer wait fits.
      {"the overlay's, by build position", "Loading", {engine::OpArg::ofInt(2), engine::OpArg::ofInt(1)}, 3.0, "03_ModeSelection"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string err;
    ASSERT_TRUE(e().loadSceneNow("05_LevelSelection", err)) << err;
    auto* lm = build();
    auto* overlay = obj("LoadingController")->addComponent<Loading>();
    overlay->LoadingObj = ref(obj("Overlay", false));
    engine::Binding leave;
    leave.target = std::string(c.type) == "Loading" ? engine::Ref<engine::Component>(overlay) : engine::Ref<engine::Component>(lm);
    leave.op = "LoadingScreen";
    leave.args = c.args;
    auto* b = button("Leave");
    b->onClick.push_back(leave);
    t.frames(1);
    EXPECT_TRUE(b->click());
    run(c.seconds - 0.2);
    EXPECT_EQ(e().activeSceneName(), "05_LevelSelection");
    run(0.4);
    EXPECT_EQ(e().activeSceneName(), c.scene);
  }
}

}  // namespace
