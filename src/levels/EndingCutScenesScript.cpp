/*
 * Runs what follows each authored cutscene, one method per cutscene. Opening and mid-level scenes
 * fetch their level's object handler, exchange the cutscene's cameras for the player's, restore
 * controls and HUD, and finish with the bar and meow. Closing scenes report the level complete, a
 * few after putting the player's cameras back. The handler can be null, so work on its objects
 * sits behind a test, while HUD, objective and completion calls run regardless. Nothing is
 * remembered between calls.
 */
#include "levels/EndingCutScenesScript.h"

#include "base/SceneGuards.h"
#include "gameplay/ControllerCalls.h"
#include "levels/ObjectHandlingL10.h"
#include "levels/ObjectHandlingL2.h"
#include "levels/ObjectHandlingL3.h"
#include "levels/ObjectHandlingL4.h"
#include "levels/ObjectHandlingL5.h"
#include "levels/ObjectHandlingL6.h"
#include "levels/ObjectHandlingL7.h"
#include "levels/ObjectHandlingL9.h"
#include "levels/SceneSwitches.h"
#include "platform/core/Log.h"

using gameplay::Controller;
using base::off;
using base::on;

namespace {
// Passed to the helpers throughout as the name of the caller.
constexpr const char* kWho = "EndingCutScenesScript";

// Fetches a level's handler by type on each call instead of keeping it; callers test the pointer
// before using its fields.
template <class H>
H* handler(const char* typeName) {
  return base::instanceOf<H>(kWho, typeName);
}
}  // namespace

void EndingCutScenesScript::End_RatCatching_Level() { gameplay::levelComplete(kWho); }

void EndingCutScenesScript::End_Final_Scene_Of_Level1() {
  engine::logInfo("Level Completed");
  gameplay::levelComplete(kWho);
}

void EndingCutScenesScript::End_Start_Scene_Of_Level2() {
  if (auto* h = handler<ObjectHandlingL2>("ObjectHandlingL2")) {
    off(h->DummyCat2, kWho, "DummyCat2");
    off(h->StartSceneCams, kWho, "StartSceneCams");
    on(h->PlayerCams, kWho, "PlayerCams");
  }
  // Level 2 brings back the player, HUD and controls through the shared controller, so these three
  // return even when the handler is null.
  gameplay::controllerObject(Controller::Player, true, kWho);
  gameplay::controllerObject(Controller::hud, true, kWho);
  gameplay::controllerObject(Controller::PlayerControls, true, kWho);
  levels::barAndMeow(kWho);
}

void EndingCutScenesScript::End_Final_Scene_Of_Level2() {
  // The dummy goes and the player's cameras return before completion is reported, so levelComplete
  // runs with the normal view already restored.
  if (auto* h = handler<ObjectHandlingL2>("ObjectHandlingL2")) {
    off(h->DummyCat, kWho, "DummyCat");
    on(h->PlayerCams, kWho, "PlayerCams");
  }
  engine::logInfo("Level Completed");
  gameplay::levelComplete(kWho);
}

void EndingCutScenesScript::End_Final_Scene_Of_Level3() {
  if (auto* h = handler<ObjectHandlingL3>("ObjectHandlingL3")) {
    off(h->DummyCat, kWho, "DummyCat");
    on(h->PlayerCams, kWho, "PlayerCams");
  }
  engine::logInfo("Level Completed");
  gameplay::levelComplete(kWho);
}

void EndingCutScenesScript::End_Starting_Scene_Of_Level4() {
  if (auto* h = handler<ObjectHandlingL4>("ObjectHandlingL4")) {
    off(h->StartCutSceneCams, kWho, "StartCutSceneCams");
    on(h->PlayerCam, kWho, "PlayerCam");
    // Level 4 switches its controls on as an object; levels 6 and 10 restore theirs by alpha.
    on(h->CatControls, kWho, "CatControls");
  }
  gameplay::hud(true, kWho);
  levels::barAndMeow(kWho);
}

void EndingCutScenesScript::End_Final_Scene_Of_Level4() {
  if (auto* h = handler<ObjectHandlingL4>("ObjectHandlingL4")) {
    off(h->EndingCutSceneCams, kWho, "EndingCutSceneCams");
    on(h->PlayerCam, kWho, "PlayerCam");
  }
  engine::logInfo("Level Completed");
  gameplay::levelComplete(kWho);
}

void EndingCutScenesScript::End_Starting_Scene_Of_Level5() {
  if (auto* h = handler<ObjectHandlingL5>("ObjectHandlingL5")) {
    // The player's cameras come on before the scene's go off. Levels 2 and 4 do it the other way
    // round, but within one call in both cases.
    on(h->PlayerCams, kWho, "PlayerCams");
    on(h->PlayerControls, kWho, "PlayerControls");
    off(h->StartSceneCams, kWho, "StartSceneCams");
  }
  gameplay::hud(true, kWho);
  levels::barAndMeow(kWho);
}

// The rat-focus trigger hid the controls by alpha; restoring both ways covers either.
void EndingCutScenesScript::End_Rat_Scene_Of_Level5() {
  if (auto* h = handler<ObjectHandlingL5>("ObjectHandlingL5")) {
    on(h->PlayerCams, kWho, "PlayerCams");
    on(h->PlayerControls, kWho, "PlayerControls");
    off(h->RatFocusSceneCams, kWho, "RatFocusSceneCams");
    base::setControlsAlpha(h->PlayerControls, 1.0f, kWho, "PlayerControls");
  }
  gameplay::hud(true, kWho);
  levels::barAndMeow(kWho);
}

void EndingCutScenesScript::End_Last_Scene_Of_Level5() {
  gameplay::levelComplete(kWho);
  engine::logInfo("Level 5 completed");
}

void EndingCutScenesScript::End_Follow_Scene_Of_Level6() {
  // Fetched once and tested twice, so that the robot can appear after the objective and HUD are
  // set without a second lookup.
  auto* h = handler<ObjectHandlingL6>("ObjectHandlingL6");
  if (h) {
    on(h->PlayerCams, kWho, "PlayerCams");
    // Alpha alone is enough here, because StartFollowingGuiderL6 hides these controls by setting
    // it to 0 and leaves the object active.
    base::setControlsAlpha(h->PlayerControls, 1.0f, kWho, "PlayerControls");
    off(h->FollowCutSceneCams, kWho, "FollowCutSceneCams");
  }
  gameplay::setObjective(" Follow The Guide Robot", kWho);
  gameplay::hud(true, kWho);
  if (h) on(h->GuiderRobot, kWho, "GuiderRobot");
  levels::barAndMeow(kWho);
}

void EndingCutScenesScript::End_Final_Scene_Of_Level6() {
  gameplay::levelComplete(kWho);
  engine::logInfo("Level Completed");
}

void EndingCutScenesScript::End_Start_Scene_Of_Level7() {
  if (auto* h = handler<ObjectHandlingL7>("ObjectHandlingL7")) {
    on(h->PlayerCams, kWho, "PlayerCams");
    on(h->PlayerControls, kWho, "PlayerControls");
    off(h->StartSceneCams, kWho, "StartSceneCams");
    // Levels 7 and 9 also stop the opening cutscene itself; the other openers only switch its
    // cameras off.
    base::stop(h->StartCutScene, kWho, "StartCutScene");
  }
  gameplay::hud(true, kWho);
  levels::barAndMeow(kWho);
}

// No cameras are put back: as in levels 1, 5, 6, 8, 9 and 10, completion follows straight from the
// cutscene's own view.
void EndingCutScenesScript::End_Final_Scene_Of_Level7() {
  engine::logInfo("Level complete");
  gameplay::levelComplete(kWho);
}

void EndingCutScenesScript::End_Final_Scene_Of_Level8() {
  gameplay::levelComplete(kWho);
  engine::logInfo("Level Completed");
}

void EndingCutScenesScript::End_Start_Scene_Of_Level9() {
  if (auto* h = handler<ObjectHandlingL9>("ObjectHandlingL9")) {
    on(h->PlayerCams, kWho, "PlayerCams");
    on(h->PlayerControls, kWho, "PlayerControls");
    off(h->StartCutSceneCams, kWho, "StartCutSceneCams");
    base::stop(h->StartCutScene, kWho, "StartCutScene");
  }
  gameplay::hud(true, kWho);
  // The first of the level's two goals; End_Drinking_Scene_Of_Level9 replaces this text with the
  // food goal.
  gameplay::setObjective(" Find Water", kWho);
  levels::barAndMeow(kWho);
}

// Opens the level's second goal: the sign boards and the food volume.
void EndingCutScenesScript::End_Drinking_Scene_Of_Level9() {
  auto* h = handler<ObjectHandlingL9>("ObjectHandlingL9");
  if (h) {
    on(h->PlayerCams, kWho, "PlayerCams");
    // The real cat returns here, and the dummy that stood in for it while drinking goes off a few
    // steps later.
    on(h->PlayerCat, kWho, "PlayerCat");
    base::setControlsAlpha(h->PlayerControls, 1.0f, kWho, "PlayerControls");
  }
  gameplay::hud(true, kWho);
  if (h) {
    off(h->DrinkingCutSceneCams, kWho, "DrinkingCutSceneCams");
    off(h->DummyDrinkingCat, kWho, "DummyDrinkingCat");
    on(h->FoodIndications, kWho, "FoodIndications");
  }
  gameplay::setObjective(" Find Food", kWho);
  // The food volume comes on only once the drinking dummy is gone and the objective already names
  // food.
  if (h) on(h->FoodTrigger, kWho, "FoodTrigger");
  levels::barAndMeow(kWho);
}

void EndingCutScenesScript::End_Eating_Scene_Of_Level9() {
  engine::logInfo("Level Complete");
  gameplay::levelComplete(kWho);
}

void EndingCutScenesScript::End_Start_Scene_of_Level10() {
  auto* h = handler<ObjectHandlingL10>("ObjectHandlingL10");
  if (h) {
    on(h->PlayerCam, kWho, "PlayerCam");
    // The controls object is not switched on here, only made visible, so it has to be active
    // already.
    base::setControlsAlpha(h->PlayerControls, 1.0f, kWho, "PlayerControls");
    off(h->StartCutSceneCams, kWho, "StartCutSceneCams");
  }
  gameplay::hud(true, kWho);
  levels::barAndMeow(kWho);
}

void EndingCutScenesScript::End_Final_Scene_of_Level10() {
  engine::logInfo("Level COmplete");
  gameplay::levelComplete(kWho);
}
