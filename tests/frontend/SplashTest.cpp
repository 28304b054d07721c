/*
 * Checks when the splash hands over to the main menu and how its loading text is typed. The
 * fixture's build() wires a Splash to one bar image and one text without running a frame, so a
 * test can still change the surroundings before the splash starts. After that, time moves only as
 * the tests step it, and the results are read from the active scene name, the bar's fill and the
 * text.
 */
#include "frontend/Splash.h"
#include "FrontendFixture.h"

namespace {

class SplashTest : public frontend_test::FrontendFixture {
 protected:
  SplashTest() : FrontendFixture("01_Splash") {}
  Splash* build(float sceneTime) {
    auto* s = obj("Splash")->addComponent<Splash>();
    s->SceneTime = sceneTime;
    auto* bar = obj("Bar")->addComponent<engine::Image>();
    // The fill of 0.7 and the text "old" are not what the splash itself writes, so a test can tell
    // when it has overwritten them.
    bar->fillAmount = 0.7f;
    s->LoadingBar = {engine::Ref<engine::Image>(bar)};
    s->textComp = engine::Ref<engine::Text>(text("Text", "old"));
    return s;
  }
};

// The splash leaves at the earlier of SceneTime and 3 s after NextScene(). Each case loads
// 01_Splash again, because the case before it ended in the menu.
TEST_F(SplashTest, LeavesForTheMenuAtSceneTimeOrThreeSecondsAfterNextScene) {
  struct Case {
    float sceneTime;
    double nextSceneAt;  // < 0: never triggered
    double leavesAt;
  } cases[] = {{0, -1, 0}, {3, -1, 3}, {5, 0.5, 3.5} /* 0.5 + 3 before 5 */, {2, 0.5, 2} /* 2 before 0.5 + 3 */};
  for (const auto& c : cases) {
    SCOPED_TRACE("SceneTime " + std::to_string(c.sceneTime) + ", NextScene at " + std::to_string(c.nextSceneAt));
    std::string err;
    ASSERT_TRUE(e().loadSceneNow("01_Splash", err)) << err;
    e().time().setTimeScale(0.5f);  // the splash puts it back to 1
    engine::Ref<Splash> s(build(c.sceneTime));
    engine::Ref<engine::Image> bar = s->LoadingBar[0];
    t.frames(1, 0.05);  // the scene starts (with SceneTime 0 it also leaves in this frame)
    EXPECT_EQ(e().time().timeScale(), 1.0f);
    if (c.sceneTime == 0) {
      EXPECT_EQ(e().activeSceneName(), "02_MainMenu");
      continue;
    }
    EXPECT_EQ(bar->fillAmount, 0.0f);
    if (c.nextSceneAt >= 0) {
      // The start frame has already used 0.05 s, so for a trigger at 0.5 s this runs 0.45 s more.
      run(c.nextSceneAt - 0.05, 0.05);
      s->NextScene();
    }
    const double waited = c.nextSceneAt >= 0 ? c.nextSceneAt : 0.05;
    // Brackets the moment of leaving: for SceneTime 5 with the trigger at 0.5, it runs 2.9 s to
    // 3.4 and expects the splash, then 0.2 s to 3.6 and expects the menu.
    if (c.leavesAt - waited > 0.1) {
      run(c.leavesAt - waited - 0.1, 0.05);
      EXPECT_EQ(e().activeSceneName(), "01_Splash");
    }
    run(0.2, 0.05);
    EXPECT_EQ(e().activeSceneName(), "02_MainMenu");
  }
}

TEST_F(SplashTest, TypedTextAppearsOneLetterPerPause) {
  // A SceneTime of 60 keeps the splash from leaving during the 2.8 s this test runs.
  auto* s = build(60);
  t.frames(1, 0.05);
  EXPECT_EQ(s->objective_text, " LOADING\nPLEASE WAIT...");
  s->TypeLoadingText();
  run(0.15, 0.05);
  EXPECT_EQ(s->textComp->text, "old") << "the text waits 0.2 s first";
  run(0.1, 0.05);  // 0.25 s: emptied, first letter typed
  EXPECT_EQ(s->textComp->text, " ");
  run(0.5, 0.05);  // 0.75 s: letters at 0.2, 0.3, ..., 0.7
  EXPECT_EQ(s->textComp->text, " LOADI");
  run(2, 0.05);  // 23 letters, the last at 0.2 + 2.2 = 2.4 s
  EXPECT_EQ(s->textComp->text, " LOADING\nPLEASE WAIT...");
}

}  // namespace
