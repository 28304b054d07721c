// The closing-cutscene triggers: each one's steps in order, whether it switches itself off, and
// that nothing but the cat sets them off.
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LevelTestScene.h"
#include "levels/ClosingCutsceneTriggers.h"
#include "levels/ObjectHandlingL10.h"
#include "levels/ObjectHandlingL2.h"
#include "levels/ObjectHandlingL3.h"
#include "levels/ObjectHandlingL4.h"
#include "levels/ObjectHandlingL5.h"
#include "levels/ObjectHandlingL6.h"
#include "levels/ObjectHandlingL7.h"
#include "levels/ObjectHandlingL8.h"
#include "levels/ObjectHandlingL9.h"
#include "levels/RatsStartChasingTRigger.h"

using leveltest::Scene;
using testing::ElementsAreArray;

namespace {

// The handler sits on an inactive object: its own start-up steps stay out of the log.
template <class H>
H* handler(Scene& s) {
  // Made through the engine rather than s.obj, and switched off before the component is added. In
  // the reverse order the handler would join an active object, and its start-up could run and mix
  // its steps with the trigger's.
  auto* o = s.engine.createObject("Handler");
  o->setActive(false);
  H* h = o->addComponent<H>();
  // Set by hand because the triggers and controlsAlphaOf reach the handler through this static
  // pointer.
  H::instance = h;
  return h;
}

// Puts a T on an active object named "Trigger". That name is what a row's "Trigger off" step
// refers to, so renaming the object breaks the rows that switch themselves off.
template <class T>
T* trigger(Scene& s) {
  return s.obj("Trigger", true)->addComponent<T>();
}

// One row of the table: how to set up a trigger in a fresh scene and what must be true once the
// cat has entered it.
struct Case {
  // Also a key: controlsAlphaOf picks the handler by it, and the test looks for "FinishPointL5" to
  // make one extra check. Rename it in all of these places together.
  const char* name;
  // Builds the handler and the trigger; returns the trigger.
  std::function<engine::Behaviour*(Scene&)> build;
  // Matched exactly, in order and in length, so an extra step fails the row just as a missing one
  // does.
  std::vector<std::string> steps;  // the log after the cat's entry
  // Goes together with a final "Trigger off" in steps; a row needs both or neither.
  bool switchesItselfOff;
  // Tells two ways of hiding the panel apart. Switching it off leaves its alpha at 1 and logs an
  // "off" step; fading it ends at 0 with no such step.
  float controlsAlpha;  // of the handler's PlayerControls panel afterwards
};

// Cat-hiding steps are shared by most rows; the table spells every row out in full anyway, so a
// changed order shows up as a diff of one row.
const std::vector<Case>& cases() {
  // Built once and shared, which works because the builders capture nothing: whatever they create
  // goes into the Scene passed in, so a row can be built again in another scene.
  static const std::vector<Case> table = {
      {"WaterTRigger",
       [](Scene& s) -> engine::Behaviour* {
         // Here and in the rows below, objects start in the state opposite to the expected one:
         // true for what the trigger hides, false for what it shows.
         auto* h = handler<ObjectHandlingL2>(s);
         h->PlayerCams = s.obj("PlayerCams", true);
         h->PlayerCat = s.obj("PlayerCat", true);
         h->PlayerControls = s.panel("PlayerControls");
         h->DrinkingSceneCams = s.obj("DrinkingSceneCams", false);
         h->DummyCat = s.obj("DummyCat", false);
         h->EndingCutScene = s.director("EndingCutScene");
         auto* t = trigger<WaterTRigger>(s);
         // Effects are not part of steps. They are collected in s.effects, and the test checks
         // separately that they have stopped.
         t->Marker = s.effect("Marker");
         t->WanderingSpirits = s.effect("WanderingSpirits");
         return t;
       },
       {"PlayerCams off", "PlayerCat off", "PlayerControls off", "hud off", "DrinkingSceneCams on", "DummyCat on",
        "play EndingCutScene"},
       false, 1},
      {"FoodTrigger",
       [](Scene& s) -> engine::Behaviour* {
         // Hides the same four things as the water row, but the HUD goes first instead of fourth.
         auto* h = handler<ObjectHandlingL3>(s);
         h->PlayerCams = s.obj("PlayerCams", true);
         h->PlayerCat = s.obj("PlayerCat", true);
         h->PlayerControls = s.panel("PlayerControls");
         h->CutSceneCams = s.obj("CutSceneCams", false);
         h->DummyCat = s.obj("DummyCat", false);
         h->EndingCutScene = s.director("EndingCutScene");
         auto* t = trigger<FoodTrigger>(s);
         t->Marker = s.effect("Marker");
         t->WanderingSpirits = s.effect("WanderingSpirits");
         return t;
       },
       {"hud off", "PlayerCams off", "PlayerCat off", "PlayerControls off", "CutSceneCams on", "DummyCat on",
        "play EndingCutScene"},
       false, 1},
      {"FinishPointL4",
       [](Scene& s) -> engine::Behaviour* {
         auto* h = handler<ObjectHandlingL4>(s);
         // Log entries carry the object's name, not the field's, so the expected step reads
         // "PlayerCam4 off".
         h->PlayerCam = s.obj("PlayerCam4", true);
         h->PlayerCat = s.obj("PlayerCat", true);
         // This handler's panel field is CatControls, not PlayerControls, which is why
         // controlsAlphaOf treats the row separately.
         h->CatControls = s.panel("CatControls");
         // Expected to appear before the cutscene cameras; in the rows for levels 2, 3, 5 and 6
         // the cameras come first.
         h->DummyCat = s.obj("DummyCat", false);
         h->EndingCutSceneCams = s.obj("EndingCutSceneCams", false);
         h->EndingCutScene = s.director("EndingCutScene");
         auto* t = trigger<FinishPointL4>(s);
         t->Marker = s.effect("Marker");
         t->WanderingSpirits = s.effect("WanderingSpirits");
         return t;
       },
       {"hud off", "PlayerCam4 off", "PlayerCat off", "CatControls off", "DummyCat on", "EndingCutSceneCams on",
        "play EndingCutScene"},
       false, 1},
      {"FinishPointL5",
       [](Scene& s) -> engine::Behaviour* {
         auto* h = handler<ObjectHandlingL5>(s);
         h->PlayerControls = s.panel("PlayerControls");
         h->PlayerCat = s.obj("PlayerCat", true);
         h->PlayerCams = s.obj("PlayerCams", true);
         h->EndSceneCams = s.obj("EndSceneCams", false);
         h->DummyCat = s.obj("DummyCat", false);
         h->EndScene = s.director("EndScene");
         // FinishPointL5 also has to report to the rat chase: after the cat's entry the test
         // expects CatReached to be true on this instance.
         auto* chase = s.engine.createObject("Chase")->addComponent<RatsStartChasingTRigger>();
         RatsStartChasingTRigger::instance = chase;
         auto* t = trigger<FinishPointL5>(s);
         t->Marker = s.effect("Marker");
         t->WanderingSpirits = s.effect("WanderingSpirits");
         // Belongs to the trigger, not the handler, and has to go off before any of the handler's
         // objects.
         t->ConcretePipe = s.obj("ConcretePipe", true);
         return t;
       },
       {"ConcretePipe off", "hud off", "PlayerControls off", "PlayerCat off", "PlayerCams off", "EndSceneCams on",
        "DummyCat on", "play EndScene"},
       false, 1},
      {"FinishPointL6",
       [](Scene& s) -> engine::Behaviour* {
         // The one row where the HUD goes off after the cutscene has started playing; the trigger
         // then switches itself off last.
         auto* h = handler<ObjectHandlingL6>(s);
         h->PlayerCams = s.obj("PlayerCams", true);
         h->PlayerCat = s.obj("PlayerCat", true);
         h->PlayerControls = s.panel("PlayerControls");
         h->EndingCutSceneCams = s.obj("EndingCutSceneCams", false);
         h->DummyCat_of_EndingScene = s.obj("DummyCat_of_EndingScene", false);
         h->EndingCutScene = s.director("EndingCutScene");
         auto* t = trigger<FinishPointL6>(s);
         t->Marker = s.effect("Marker");
         return t;
       },
       {"PlayerCams off", "PlayerCat off", "PlayerControls off", "EndingCutSceneCams on", "DummyCat_of_EndingScene on",
        "play EndingCutScene", "hud off", "Trigger off"},
       true, 1},
      {"FinishPointL7",
       [](Scene& s) -> engine::Behaviour* {
         // No PlayerCat is set up here. The "Player off" step is about an object this builder does
         // not create, one that comes with the scene itself. The level 8 row works the same way.
         auto* h = handler<ObjectHandlingL7>(s);
         h->PlayerCams = s.obj("PlayerCams", true);
         h->PlayerControls = s.panel("PlayerControls");
         h->EndSceneDummyCat = s.obj("EndSceneDummyCat", false);
         h->EndSceneCams = s.obj("EndSceneCams", false);
         h->EndCutScene = s.director("EndCutScene");
         auto* t = trigger<FinishPointL7>(s);
         t->Marker = s.effect("Marker");
         return t;
       },
       {"hud off", "Player off", "PlayerCams off", "PlayerControls off", "EndSceneDummyCat on", "EndSceneCams on",
        "play EndCutScene"},
       false, 1},
      {"FinishPointL8",
       [](Scene& s) -> engine::Behaviour* {
         auto* h = handler<ObjectHandlingL8>(s);
         h->PlayerCams = s.obj("PlayerCams", true);
         h->PlayerControls = s.panel("PlayerControls");
         h->DummyCat = s.obj("DummyCat", false);
         h->CutSceneCams = s.obj("CutSceneCams", false);
         h->EndingCutScene = s.director("EndingCutScene");
         auto* t = trigger<FinishPointL8>(s);
         t->Marker = s.effect("Marker");
         // Like the pipe of level 5, a field of the trigger itself, expected to go off before the
         // HUD.
         t->CrossingLines = s.obj("CrossingLines", true);
         return t;
       },
       {"CrossingLines off", "hud off", "Player off", "PlayerCams off", "PlayerControls off", "DummyCat on",
        "CutSceneCams on", "play EndingCutScene"},
       false, 1},
      {"WaterTriggerL9",
       [](Scene& s) -> engine::Behaviour* {
         // Both level 9 triggers use this handler type. Each row fills in only the fields of its
         // own cutscene, drinking here and eating in the next row.
         auto* h = handler<ObjectHandlingL9>(s);
         h->PlayerCat = s.obj("PlayerCat", true);
         h->PlayerCams = s.obj("PlayerCams", true);
         h->PlayerControls = s.panel("PlayerControls");
         h->DummyDrinkingCat = s.obj("DummyDrinkingCat", false);
         h->DrinkingCutSceneCams = s.obj("DrinkingCutSceneCams", false);
         h->DrinkingCutScene = s.director("DrinkingCutScene");
         auto* t = trigger<WaterTriggerL9>(s);
         t->Marker = s.effect("Marker");
         return t;
       },
       // The controls only fade out: no "PlayerControls off".
       {"hud off", "PlayerCat off", "PlayerCams off", "DummyDrinkingCat on", "DrinkingCutSceneCams on",
        "play DrinkingCutScene", "Trigger off"},
       true, 0},
      {"FoodTriggerL9",
       [](Scene& s) -> engine::Behaviour* {
         // Unlike the drinking row, this one switches the controls panel off, so its alpha stays
         // 1, and the trigger stays active.
         auto* h = handler<ObjectHandlingL9>(s);
         h->PlayerCat = s.obj("PlayerCat", true);
         h->PlayerCams = s.obj("PlayerCams", true);
         h->PlayerControls = s.panel("PlayerControls");
         h->DummyEatingCat = s.obj("DummyEatingCat", false);
         h->EatingCutSceneCams = s.obj("EatingCutSceneCams", false);
         h->EatingCutScene = s.director("EatingCutScene");
         auto* t = trigger<FoodTriggerL9>(s);
         t->Marker = s.effect("Marker");
         return t;
       },
       {"hud off", "PlayerCat off", "PlayerCams off", "PlayerControls off", "DummyEatingCat on", "EatingCutSceneCams on",
        "play EatingCutScene"},
       false, 1},
      {"FinishPointL10",
       [](Scene& s) -> engine::Behaviour* {
         // The controls are faded here as well: alpha ends at 0 and steps has no "PlayerControls
         // off".
         auto* h = handler<ObjectHandlingL10>(s);
         h->PlayerCat = s.obj("PlayerCat", true);
         h->PlayerCam = s.obj("PlayerCam10", true);
         h->PlayerControls = s.panel("PlayerControls");
         h->DummyCat = s.obj("DummyCat", false);
         h->EndCutSceneCams = s.obj("EndCutSceneCams", false);
         h->EndCutScene = s.director("EndCutScene");
         auto* t = trigger<FinishPointL10>(s);
         t->Marker = s.effect("Marker");
         return t;
       },
       {"hud off", "PlayerCat off", "PlayerCam10 off", "DummyCat on", "EndCutSceneCams on", "play EndCutScene",
        "Trigger off"},
       true, 0},
  };
  return table;
}

// Reads the panel through H::instance, so call it while the row's Scene is still alive and after
// its builder has set that pointer.
template <class H>
float handlerControlsAlpha() {
  return Scene::alphaOf(H::instance->PlayerControls);
}

// Maps a row's name to the handler its builder set up. A new row needs its own branch unless it
// uses the level 9 handler.
float controlsAlphaOf(const std::string& name) {
  if (name == "WaterTRigger") return handlerControlsAlpha<ObjectHandlingL2>();
  if (name == "FoodTrigger") return handlerControlsAlpha<ObjectHandlingL3>();
  if (name == "FinishPointL4") return Scene::alphaOf(ObjectHandlingL4::instance->CatControls);
  if (name == "FinishPointL5") return handlerControlsAlpha<ObjectHandlingL5>();
  if (name == "FinishPointL6") return handlerControlsAlpha<ObjectHandlingL6>();
  if (name == "FinishPointL7") return handlerControlsAlpha<ObjectHandlingL7>();
  if (name == "FinishPointL8") return handlerControlsAlpha<ObjectHandlingL8>();
  if (name == "FinishPointL10") return handlerControlsAlpha<ObjectHandlingL10>();
  // Reached by WaterTriggerL9 and FoodTriggerL9, and by any name without a branch above, which
  // would then read the wrong handler's panel.
  return handlerControlsAlpha<ObjectHandlingL9>();
}

}  // namespace

TEST(ClosingCutsceneTriggers, EachTriggerHidesThePlayerShowsTheDummyAndPlaysItsCutscene) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    // A new scene for each row, so the log, the effects and the game status carry nothing over
    // from the row before.
    Scene s;
    engine::Behaviour* t = c.build(s);
    // Without this, the later check that the effects have stopped would also pass for effects that
    // never ran.
    for (auto* fx : s.effects) ASSERT_TRUE(fx->isEmitting());
    // Drops whatever building the row logged, so that steps starts at the first entry.
    s.log.clear();

    // A rat, a drone or a dummy cat walking through changes nothing.
    for (const char* tag : {"AI Rat", "Drone", "Untagged"}) t->onTriggerEnter(*s.body(tag));
    EXPECT_TRUE(s.log.empty());

    // "Animal" is the tag the triggers take for the cat.
    t->onTriggerEnter(*s.body("Animal"));
    EXPECT_THAT(s.log, ElementsAreArray(c.steps));
    for (auto* fx : s.effects) EXPECT_FALSE(fx->isEmitting()) << fx->object().name << " still emits";
    // activeSelf is negated because the column says whether the trigger went off: for
    // FinishPointL6 it is false after the entry, which gives true, as in the row.
    EXPECT_EQ(!t->object().activeSelf(), c.switchesItselfOff);
    EXPECT_FLOAT_EQ(controlsAlphaOf(c.name), c.controlsAlpha);
    // The level is completed only by the cutscene's end.
    EXPECT_EQ(s.gm->gameStatus, GameStatus::GamePlaying);
    // name is a const char*, so it is wrapped in a std::string to compare the text and not the
    // pointers.
    if (std::string(c.name) == "FinishPointL5") {
      EXPECT_TRUE(RatsStartChasingTRigger::instance->CatReached);
    }
  }
}

TEST(ClosingCutsceneTriggers, WithoutAHandlerTheyStillHideTheHudAndDoNotCrash) {
  Scene s;
  // The pointer is static and other tests set it, so it is cleared here instead of relying on the
  // order in which tests run.
  ObjectHandlingL2::instance = nullptr;
  auto* t = trigger<WaterTRigger>(s);  // no markers either
  s.log.clear();
  t->onTriggerEnter(*s.body("Animal"));
  // The HUD does not depend on the handler: of the water row's seven steps, this is the only one
  // left.
  EXPECT_THAT(s.log, ElementsAreArray({"hud off"}));
  // The skipped steps must leave a message in the log; at least one is required, and repeats are
  // accepted.
  EXPECT_GE(s.logged("WaterTRigger: ObjectHandlingL2.instance is not set, its steps skipped"), 1);
}
