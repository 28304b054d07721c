/*
 * Exercises the main menu controller and a once-only notice on a menu built in code: first-start
 * defaults, privacy answers, the back key and exit confirmation, the store and notice buttons, and
 * leaving for mode selection. build() creates and wires the panels and runs the frame in which the
 * components start, so preferences that matter at start must be written before it. Tests then call
 * the controller's operations or press keys, and read the panels through the fixture's pointers.
 * Tests that build in a loop also clear the static instance and destroy the old menu between
 * cases.
 */
#include "FrontendFixture.h"
#include "base/PrefKeys.h"
#include "frontend/Experience.h"
#include "frontend/MainMenuController.h"

namespace {

using frontend_test::FrontendFixture;

// A main menu built in code: controller, panels (privacy shown by the scene), one menu widget,
// and the notice panel with its Experience.
class MainMenuTest : public FrontendFixture {
 protected:
  // The argument is the privacy panel's state before the controller starts. A second call replaces
  // the panel pointers, so they refer to the newest menu.
  MainMenuController* build(bool privacyShownByScene = false) {
    exitPanel = obj("ExitPanel", false);
    privacy = obj("PrivacyPanel", privacyShownByScene);
    settings = obj("SettingsPanel", true);
    menu = obj("MenuButtons", true);
    notice = obj("Notice", false);
    auto* n = obj("NoticeController")->addComponent<Experience>();
    n->panel = ref(notice);
    auto* o = obj("Menu");
    auto* m = o->addComponent<MainMenuController>();
    m->ExitPanel = ref(exitPanel);
    m->PrivacyPanel = ref(privacy);
    m->SettingsPanel = ref(settings);
    m->MainMenu = {ref(menu)};
    t.frames(1);  // the scene starts
    return m;
  }

  engine::SceneObject *exitPanel = nullptr, *privacy = nullptr, *settings = nullptr, *menu = nullptr, *notice = nullptr;
};

TEST_F(MainMenuTest, FreshInstallWritesDefaultsAndShowsPrivacyAndNoticePanels) {
  build();
  for (const char* k : {keys::Music, keys::Sound, keys::Vibration, keys::FirstTime, keys::ShowAdOnGameplay, keys::Consent})
    EXPECT_EQ(prefs().getInt(k), 1) << k;
  EXPECT_TRUE(privacy->activeSelf());
  EXPECT_TRUE(notice->activeSelf());
  EXPECT_TRUE(e().device().keepScreenOn());
}

TEST_F(MainMenuTest, DefaultsAreWrittenOnlyWhileFirstTimeIsZero) {
  // The sound controller got there first and the player has since switched music off.
  prefs().setInt(keys::FirstTime, 1);
  prefs().setInt(keys::Music, 0);
  build();
  EXPECT_EQ(prefs().getInt(keys::Music), 0);
  // A missing Sound key shows that the defaults were skipped as a whole, not merely that Music was
  // spared.
  EXPECT_EQ(prefs().hasKey(keys::Sound), false);
}

TEST_F(MainMenuTest, NoticePanelIsShownOncePerInstallationAndOncePerRun) {
  build();
  ASSERT_TRUE(notice->activeSelf());
  EXPECT_TRUE(Experience::IsOnce(e()));
  // Starts another Experience on a hidden panel of its own and reports whether it opened that
  // panel.
  auto showsAgain = [this](const std::string& n) {
    auto* again = obj(n, false);
    obj(n + "Controller")->addComponent<Experience>()->panel = ref(again);
    t.frames(1);
    return again->activeSelf();
  };
  // Next menu start in the same run, "Consent" saved: not again, whatever the answer was.
  EXPECT_FALSE(showsAgain("Notice2"));
  // The flag of this run alone also keeps it closed, even if "Consent" were lost.
  prefs().setInt(keys::Consent, 0);
  std::string err;
  ASSERT_TRUE(e().loadSceneNow("02_MainMenu", err)) << err;  // the run's flag survives scene loads
  EXPECT_FALSE(showsAgain("Notice3"));
}

TEST_F(MainMenuTest, PrivacyPanelAtStartFollowsTheSavedFlag) {
  // Saved 0 opens a panel that the scene hides, and saved 1 closes one that the scene shows.
  struct Case {
    int saved;
    bool sceneShows, expectShown;
  } cases[] = {{0, false, true}, {1, true, false}, {2, true, true}, {2, false, false}};  // 2: left as the scene has it
  for (const auto& c : cases) {
    SCOPED_TRACE("Privacy=" + std::to_string(c.saved) + " scene shows " + std::to_string(c.sceneShows));
    // The static instance outlives a case, so it is cleared to let the new menu take its place;
    // the cleanup below reaches the menu through it.
    MainMenuController::instance.reset();
    prefs().setInt(keys::Privacy, c.saved);
    build(c.sceneShows);
    EXPECT_EQ(privacy->activeSelf(), c.expectShown);
    MainMenuController::instance->object().destroy();
    t.frames(1);
  }
}

TEST_F(MainMenuTest, PrivacyAnswersSetTheFlagAndFreeTheExitConfirmation) {
  struct Case {
    const char* name;
    // A pointer to the member function lets all four answers run through the same steps.
    void (MainMenuController::*answer)();
    int privacy;
    int urls;  // "url" trace lines
  } cases[] = {{"accept", &MainMenuController::PolicyAccept, 1, 0},
               {"open page", &MainMenuController::OpenPrivacyUrl, 1, 1},
               {"decline", &MainMenuController::PolicyDecline, 0, 0},
               {"back", &MainMenuController::PrivacyToMainBack, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The accepting cases leave 1 behind, while decline and back must end at 0.
    prefs().setInt(keys::Privacy, 0);
    // Emptied so that the url lines are counted for this case alone.
    trace.clear();
    MainMenuController::instance.reset();
    auto* m = build();
    m->mainToPrivacyNext();
    EXPECT_TRUE(m->Isprivacy);
    EXPECT_FALSE(menu->activeSelf());
    e().input().pressKey("Escape");
    t.frames(1);
    EXPECT_FALSE(m->isback) << "the back key is ignored over the privacy panel opened from the menu";
    e().input().releaseKey("Escape");
    (m->*c.answer)();
    // Opening the page counts as accepting: it saves 1 just as PolicyAccept does.
    EXPECT_EQ(prefs().getInt(keys::Privacy), c.privacy);
    EXPECT_FALSE(privacy->activeSelf());
    EXPECT_FALSE(m->Isprivacy);
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_EQ(traced("url https://example.com/test/privacy"), c.urls);
    m->object().destroy();
    t.frames(1);
  }
}

TEST_F(MainMenuTest, BackKeyOpensTheExitConfirmationOnceUntilExitNo) {
  // With the answer already saved, the privacy panel stays closed and cannot get in the way of the
  // back key.
  prefs().setInt(keys::Privacy, 1);
  auto* m = build();
  e().input().pressKey("Escape");
  t.frames(1);
  EXPECT_TRUE(exitPanel->activeSelf());
  EXPECT_TRUE(m->isback);
  EXPECT_TRUE(menu->activeSelf()) << "the back key leaves the menu visible";
  // Released and followed by a frame so that the next pressKey is a new press and not the same one
  // still held.
  e().input().releaseKey("Escape");
  t.frames(1);
  exitPanel->setActive(false);  // pretend it was closed another way: isback still holds
  e().input().pressKey("Escape");
  t.frames(1);
  EXPECT_FALSE(exitPanel->activeSelf());
  m->OnExit();
  EXPECT_FALSE(exitPanel->activeSelf()) << "OnExit does nothing while isback is set";
  m->ExitNo();
  EXPECT_FALSE(m->isback);
  m->OnExit();
  EXPECT_TRUE(exitPanel->activeSelf());
  EXPECT_FALSE(menu->activeSelf()) << "the exit button hides the menu";
  // The quit is a request noted by the device, which the test can read while it keeps running.
  m->ExitYes();
  EXPECT_TRUE(e().device().quitRequested());
}

TEST_F(MainMenuTest, RateButtonOpensTheStorePageWithoutMarkingRateUsDone) {
  auto* m = build();
  // build() sets no Notice panel, so this also covers RateUs working without one.
  m->RateUs();
  EXPECT_EQ(traced("url https://store.example.com/store/apps/details?id=com.example.test"), 1);
  EXPECT_EQ(prefs().getInt(keys::RateUsDone), 0);
}

TEST_F(MainMenuTest, RateAndMoreGamesAnswerWithANoticeThatGoesAway) {
  auto* m = build();
  // This local toast hides the fixture's member of the same name, which is the Experience panel.
  auto* notice = obj("Toast", false);
  m->Notice = ref(notice);
  m->NoticeText = engine::Ref<engine::Text>(text("ToastText"));
  m->RateUs();
  EXPECT_TRUE(notice->activeSelf());
  EXPECT_EQ(m->NoticeText->text, "Opening the store page. Thank you for rating!");
  run(2);
  m->MoreGames();  // a second notice keeps its own three seconds
  EXPECT_EQ(m->NoticeText->text, "More cat adventures are on their way. Stay tuned!");
  // Now at 4 s: the first notice's three seconds ended at 3 s, the second's run until 2 + 3 = 5 s.
  run(2);
  EXPECT_TRUE(notice->activeSelf()) << "the first notice's timer does not cut the second short";
  run(1.2);
  EXPECT_FALSE(notice->activeSelf());
}

TEST_F(MainMenuTest, PlayLeavesForTheNextBuildPosition) {
  auto* m = build();
  m->PlayBtn();
  EXPECT_FALSE(menu->activeSelf());
  // The menu is hidden at once, but the scene change is checked after a frame has run.
  t.frames(1);
  EXPECT_EQ(e().activeSceneName(), "03_ModeSelection");
}

}  // namespace
