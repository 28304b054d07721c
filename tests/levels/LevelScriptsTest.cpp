// Level handlers, the meow player, the generic completion volumes and the cutscene endings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LevelTestScene.h"
#include "levels/CatMeowSound.h"
#include "levels/CompletionVolumes.h"
#include "levels/EndingCutScenesScript.h"
#include "levels/LevelHandler.h"
#include "levels/LevelTexts.h"
#include "levels/ObjectHandlingL10.h"
#include "levels/ObjectHandlingL5.h"
#include "levels/ObjectHandlingL9.h"
#include "platform/core/Engine.h"

using leveltest::Scene;

namespace {

CatMeowSound* meowPlayer(Scene& s) {
  auto* m = s.engine.createObject("Meow")->addComponent<CatMeowSound>();
  m->CatMeow = s.source("CatMeow");
  return m;
}

std::vector<double> meowTimes(const Scene& s) {
  std::vector<double> out;
  for (auto& l : s.traced("sound play /CatMeow")) out.push_back(l.real);
  return out;
}

// As a director's end binding calls it: by name, through the type's description.
void callEnding(Scene& s, EndingCutScenesScript& endings, const std::string& op) {
  const auto* info = s.engine.types().add<EndingCutScenesScript>("EndingCutScenesScript").findOp(op);
  ASSERT_NE(info, nullptr) << op;
  info->call(&endings, {});
}

}  // namespace

TEST(CheckTriggers, LevelCompleteVolumeRemovedInTheFirstLevelAndCompletingInLaterOnes) {
  struct Case {
    int levelIndex;
    const char* volumeTag;
    GameStatus after;
    bool volumeStaysActive;
  };
  const Case cases[] = {
      {0, "LevelComplete", GameStatus::GamePlaying, false},  // the first level is not completed this way
      {1, "LevelComplete", GameStatus::LevelComplete, true},
      {14, "LevelComplete", GameStatus::LevelComplete, true},
      {-1, "LevelComplete", GameStatus::GamePlaying, true},  // a negative index does nothing
      {0, "LevelFail", GameStatus::GameOver, true},
      {5, "LevelFail", GameStatus::GameOver, true},
      {5, "levelcomplete", GameStatus::GamePlaying, true},  // tags are case-sensitive
      {5, "Animal", GameStatus::GamePlaying, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.levelIndex) + " " + c.volumeTag);
    Scene s;
    s.gm->LevelNumber = c.levelIndex;
    auto* cat = s.engine.createObject("Cat")->addComponent<CheckTriggers>();
    engine::Collider* volume = s.body(c.volumeTag);
    volume->object().setActive(true);
    cat->onTriggerEnter(*volume);
    EXPECT_EQ(s.gm->gameStatus, c.after);
    EXPECT_EQ(volume->object().activeSelf(), c.volumeStaysActive);
  }
}

TEST(ReachingPoint, WithEmptyListsStillHidesHudAndControlsAndCompletes) {
  Scene s;
  auto* p = s.engine.createObject("Point")->addComponent<ReachingPoint>();
  s.log.clear();
  p->onTriggerEnter(*s.body("Animal"));
  EXPECT_THAT(s.log, testing::ElementsAre("hud off", "gm.PlayerControls off"));
  EXPECT_EQ(s.gm->gameStatus, GameStatus::LevelComplete);
}

// Ends of the cutscenes that hand control back: whichever way a handler hid the controls, the
// ending makes them visible and usable, shows the HUD and the bar, and the cat meows 3 s later.
TEST(CutsceneEndings, ControlsComeBackByAlphaAndByActivation) {
  enum class Hidden { ByAlpha, ByDeactivation };
  struct Case {
    const char* op;
    Hidden hidden;
    const char* objective;  // nullptr: unchanged
  };
  const Case cases[] = {
      {"End_Rat_Scene_Of_Level5", Hidden::ByAlpha, nullptr},
      {"End_Rat_Scene_Of_Level5", Hidden::ByDeactivation, nullptr},
      {"End_Start_Scene_of_Level10", Hidden::ByAlpha, nullptr},
      {"End_Drinking_Scene_Of_Level9", Hidden::ByAlpha, " Find Food"},
      {"End_Start_Scene_Of_Level9", Hidden::ByDeactivation, " Find Water"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.op) + (c.hidden == Hidden::ByAlpha ? " alpha" : " deactivated"));
    Scene s;
    meowPlayer(s);
    engine::SceneObject* controls = s.panel("PlayerControls");
    if (c.hidden == Hidden::ByAlpha)
      controls->getComponent<engine::CanvasGroup>()->alpha = 0;
    else
      controls->setActive(false);
    s.gm->hud->setActive(false);
    engine::SceneObject* food = nullptr;
    engine::SceneObject* cams = s.obj("Cams", true);
    const std::string op = c.op;
    auto* handlerObject = s.engine.createObject("Handler");
    handlerObject->setActive(false);
    if (op.find("Level5") != std::string::npos) {
      auto* h = handlerObject->addComponent<ObjectHandlingL5>();
      ObjectHandlingL5::instance = h;
      h->PlayerControls = controls;
      h->PlayerCams = s.obj("PlayerCams", false);
      h->RatFocusSceneCams = cams;
    } else if (op.find("Level10") != std::string::npos) {
      auto* h = handlerObject->addComponent<ObjectHandlingL10>();
      ObjectHandlingL10::instance = h;
      h->PlayerControls = controls;
      h->PlayerCam = s.obj("PlayerCam10", false);
      h->StartCutSceneCams = cams;
    } else {
      auto* h = handlerObject->addComponent<ObjectHandlingL9>();
      ObjectHandlingL9::instance = h;
      h->PlayerControls = controls;
      h->PlayerCams = s.obj("PlayerCams", false);
      h->PlayerCat = s.obj("PlayerCat", false);
      h->StartCutSceneCams = cams;
      h->DrinkingCutSceneCams = cams;
      h->DummyDrinkingCat = s.obj("DummyDrinkingCat", true);
      h->FoodIndications = s.obj("FoodIndications", false);
      h->FoodTrigger = s.obj("FoodTrigger", false);
      if (op == "End_Drinking_Scene_Of_Level9") food = h->FoodTrigger.get();
      h->StartCutScene = s.director("StartCutScene");
    }
    auto* endings = s.engine.createObject("Endings")->addComponent<EndingCutScenesScript>();
    const double calledAt = s.engine.time().realTime();
    callEnding(s, *endings, op);

    EXPECT_TRUE(controls->activeSelf());
    EXPECT_FLOAT_EQ(controls->getComponent<engine::CanvasGroup>()->alpha, 1.0f);
    EXPECT_TRUE(s.gm->hud->activeSelf());
    EXPECT_FALSE(cams->activeSelf());
    EXPECT_TRUE(s.gm->InstructionBar->activeSelf());
    if (c.objective) EXPECT_EQ(s.gm->Gameplay_Instruction_Text->text, c.objective);
    if (food) EXPECT_TRUE(food->activeSelf());  // the second goal of level 9 opens
    s.seconds(3.1);
    ASSERT_EQ(meowTimes(s).size(), 1u);
    EXPECT_NEAR(meowTimes(s)[0] - calledAt, 3.0, Scene::kFrame);
  }
}

TEST(CutsceneEndings, ClosingOnesCompleteTheLevel) {
  for (const char* op : {"End_RatCatching_Level", "End_Final_Scene_Of_Level1", "End_Final_Scene_Of_Level2",
                         "End_Final_Scene_Of_Level3", "End_Final_Scene_Of_Level4", "End_Last_Scene_Of_Level5",
                         "End_Final_Scene_Of_Level6", "End_Final_Scene_Of_Level7", "End_Final_Scene_Of_Level8",
                         "End_Eating_Scene_Of_Level9", "End_Final_Scene_of_Level10"}) {
    SCOPED_TRACE(op);
    Scene s;  // no level handler at all: the missing pieces are skipped, the level completes
    auto* endings = s.engine.createObject("Endings")->addComponent<EndingCutScenesScript>();
    callEnding(s, *endings, op);
    EXPECT_EQ(s.gm->gameStatus, GameStatus::LevelComplete);
  }
}

TEST(CatMeowSound, TwoRequestsASecondApartMeowThreeAndFourSecondsAfterTheFirst) {
  struct Case {
    const char* name;
    double pauseAt;  // real seconds after the first request; negative: no pause
    double pauseFor;
  };
  const Case cases[] = {{"no pause", -1, 0}, {"paused for 0.5 s during the wait", 2.0, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    CatMeowSound* meow = meowPlayer(s);
    s.frames(1);
    const double first = s.engine.time().realTime();
    meow->PlaySound();
    s.seconds(1);
    meow->PlaySound();
    if (c.pauseAt >= 0) {
      s.seconds(c.pauseAt - 1);
      s.engine.time().setTimeScale(0);
      s.seconds(c.pauseFor);
      s.engine.time().setTimeScale(1);
    }
    s.seconds(5);
    // Waits are scaled time: a pause of P moves both meows P later in real time.
    const double shift = c.pauseAt >= 0 ? c.pauseFor : 0;
    const auto times = meowTimes(s);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[0] - first, 3.0 + shift, Scene::kFrame);
    EXPECT_NEAR(times[1] - first, 4.0 + shift, Scene::kFrame);
  }
}

// Tutorial 2: the jump button collapses at once and grows back to 0.75 between 2 and 3 s; a
// pause in the first 2 s delays it by the pause's length.
TEST(LevelHandler, Tutorial2JumpButtonReachesThreeQuartersAtThreeSecondsDelayedByAPause) {
  for (double pause : {0.0, 0.5}) {
    SCOPED_TRACE(pause);
    Scene s;
    meowPlayer(s);
    engine::SceneObject* button = s.obj("JumpButton", true);
    engine::SceneObject* tutorial = s.engine.createObject("Tutorial");
    // The texts the level list puts beside a tutorial's handler.
    auto* texts = tutorial->addComponent<LevelTexts>();
    texts->hasObjective = true;
    texts->Touch = "Climb Obstacles by jumping";
    auto* h = tutorial->addComponent<LevelHandler>();
    h->levelnumber = Level::Tutorial2;
    h->JumpButton = button;
    s.frames(1);  // the handler starts in this frame
    ASSERT_EQ(LevelHandler::instance.get(), h);
    EXPECT_EQ(s.gm->Gameplay_Instruction_Text->text, "Climb Obstacles by jumping");
    const double start = s.engine.time().realTime();
    auto scaleAt = [&](double realSecondsAfterStart) {
      s.seconds(realSecondsAfterStart - (s.engine.time().realTime() - start));
      return button->localScale().x;
    };
    EXPECT_NEAR(scaleAt(0.5), 0.0f, 1e-6f);  // the 0.1 s collapse is over
    if (pause > 0) {
      s.engine.time().setTimeScale(0);
      s.seconds(pause);
      s.engine.time().setTimeScale(1);
    }
    EXPECT_NEAR(scaleAt(1.9 + pause), 0.0f, 1e-6f);
    // 95 % through the 1 s growth, the out-bounce curve is at 0.9845: 0.75 * 0.9845 = 0.738.
    EXPECT_NEAR(scaleAt(2.95 + pause), 0.738f, 0.01f);
    EXPECT_NEAR(scaleAt(3.0 + pause + 2 * Scene::kFrame), 0.75f, 1e-5f);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_FLOAT_EQ(button->localScale().y, button->localScale().x);
  }
}

TEST(LevelHandler, UnknownTutorialSetsNoTextButStillShowsTheBarAndMeows) {
  Scene s;
  meowPlayer(s);
  engine::SceneObject* button = s.obj("JumpButton", true);
  engine::SceneObject* tutorial = s.engine.createObject("Tutorial");
  // Even with an objective beside it, an unknown tutorial writes none.
  auto* texts = tutorial->addComponent<LevelTexts>();
  texts->hasObjective = true;
  texts->Touch = "Walk on pipe to cross the gap";
  auto* h = tutorial->addComponent<LevelHandler>();
  h->levelnumber = static_cast<Level>(7);
  h->JumpButton = button;
  s.gm->Gameplay_Instruction_Text->text = "as authored";
  s.frames(1);
  EXPECT_TRUE(s.gm->InstructionBar->activeSelf());
  s.seconds(3.5);
  EXPECT_EQ(s.gm->Gameplay_Instruction_Text->text, "as authored");
  EXPECT_TRUE(button->activeSelf());
  EXPECT_FLOAT_EQ(button->localScale().x, 1.0f);
  EXPECT_EQ(meowTimes(s).size(), 1u);
}
