/*
 * Drives the demo scene and the one-time overlays through simulated time, checking which objects
 * are visible and which preference keys are set. The demo tests load a scene from data, while the
 * overlay tests build their objects in code. Timed behaviour is checked just before and just after
 * its due moment, so the order of the run() calls matters.
 */
#include "base/PrefKeys.h"
#include "frontend/FrontendFixture.h"
#include "tutorials/Demo.h"
#include "tutorials/DemoController.h"
#include "tutorials/TutorialOverlays.h"

namespace {

using frontend_test::FrontendFixture;

// tests/frontend/data/scenes/07_Demo.json: demo content with three steps, actual content.
class DemoTest : public FrontendFixture {
 protected:
  DemoTest() : FrontendFixture("07_Demo") {}
  // Asks about the whole chain of parents: an object that is itself active still counts as hidden
  // under an inactive parent.
  bool shown(const char* path) { return e().findObject(path)->activeInHierarchy(); }
  // One digit for each step in order, so "010" means that only the second step is visible.
  std::string steps() {
    std::string s;
    for (const char* p : {"/DemoRoot/DemoOverlay/Step0", "/DemoRoot/DemoOverlay/Step1", "/DemoRoot/DemoOverlay/Step2"}) s += shown(p) ? '1' : '0';
    return s;
  }
  void onDemo() { e().findObject("/Controllers")->getComponent<Demo>()->OnDemo(); }
};

TEST_F(DemoTest, FreshInstallWalksThroughTheStepsAndClosesAfterTheLast) {
  t.frames(1);
  EXPECT_TRUE(shown("/DemoRoot"));
  EXPECT_FALSE(shown("/Actual"));
  EXPECT_TRUE(shown("/DemoRoot/Hud"));
  EXPECT_EQ(steps(), "000");
  run(1.1);  // OnDemo is scheduled 1 s after the start
  EXPECT_EQ(steps(), "100");
  onDemo();
  EXPECT_EQ(steps(), "010");
  onDemo();
  EXPECT_EQ(steps(), "001");
  EXPECT_EQ(prefs().getInt(keys::Demo), 0);
  onDemo();  // the fourth call closes the demo
  EXPECT_FALSE(shown("/DemoRoot/DemoOverlay"));
  EXPECT_EQ(prefs().getInt(keys::Demo), 1);
}

// The two waits add up: hidden at 2.9 s, visible at 3.1 s.
TEST_F(DemoTest, TapButtonAppearsAfterThreeSeconds) {
  run(2.9);
  EXPECT_FALSE(shown("/DemoRoot/TapBtn"));
  run(0.2);
  EXPECT_TRUE(shown("/DemoRoot/TapBtn"));
}

TEST_F(DemoTest, PopupButtonsDecideWhatTheReloadedSceneShows) {
  struct Case {
    const char* name;
    void (DemoController::*press)();
    int demo;
    bool actualShown;
  } cases[] = {{"next", &DemoController::NextBtn, 1, true}, {"retry", &DemoController::RetryBtn, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The "next" case leaves keys::Demo at 1, which would hide the demo from "retry", so each case
    // starts from empty preferences and a newly loaded scene.
    prefs().reset();
    std::string err;
    ASSERT_TRUE(e().loadSceneNow("07_Demo", err)) << err;
    t.frames(1);
    DemoController::instance->HereYouGoCall();
    run(0.9);
    EXPECT_FALSE(shown("/DemoRoot/Popup"));
    run(0.2);
    EXPECT_TRUE(shown("/DemoRoot/Popup"));
    EXPECT_FALSE(shown("/DemoRoot/Hud"));
    // The popup freezes game time, and either button must set the scale back to 1.
    EXPECT_EQ(e().time().timeScale(), 0.0f);
    (DemoController::instance.get()->*c.press)();
    EXPECT_EQ(e().time().timeScale(), 1.0f);
    EXPECT_EQ(prefs().getInt(keys::Demo), c.demo);
    t.frames(2);  // the reload, then the new scene starts
    EXPECT_EQ(shown("/Actual"), c.actualShown);
    EXPECT_EQ(shown("/DemoRoot"), !c.actualShown);
  }
}

class OverlayTest : public FrontendFixture {
 protected:
  template <class T>
  engine::SceneObject* build() {
    auto* overlay = obj("Overlay", false);
    // The overlay starts inactive, so a test that finds it active knows the component switched it
    // on.
    obj("Tutorial")->addComponent<T>()->Tutorial = ref(overlay);
    t.frames(1);
    return overlay;
  }
};

TEST_F(OverlayTest, OverlayShowsForTenSecondsThenNeverAgain) {
  auto* overlay = build<CarTutorial>();
  EXPECT_TRUE(overlay->activeSelf());
  run(9.8);
  EXPECT_EQ(prefs().getInt(keys::CarTutorial), 0);
  // Passes the ten-second mark at 10.2 s in total; the key is written then, not when the overlay
  // first appears.
  run(0.4);
  EXPECT_EQ(prefs().getInt(keys::CarTutorial), 1);
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_FALSE(build<CarTutorial>()->activeSelf());
}

TEST_F(OverlayTest, LeavingWithinTheTenSecondsShowsTheOverlayAgain) {
  auto* overlay = build<RobotTutorial>();
  EXPECT_TRUE(overlay->activeSelf());
  run(5);
  // Leaving the scene at 5 s must cancel the pending timer, so the key stays 0 even after 10 more
  // seconds.
  e().requestLoad("03_ModeSelection");
  run(10);
  EXPECT_EQ(prefs().getInt(keys::RoboTutorial), 0);
  EXPECT_TRUE(build<RobotTutorial>()->activeSelf());
  EXPECT_EQ(prefs().getInt(keys::CarTutorial), 0) << "each overlay has its own key";
}

}  // namespace
