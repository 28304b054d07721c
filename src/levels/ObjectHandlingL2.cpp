/*
 * Opens the level on its cutscene, hiding the player, controls, HUD and camera that the gameplay
 * controller holds, and offers a delayed cat sound as a separate sequence.
 */
#include "levels/ObjectHandlingL2.h"

#include "base/SceneGuards.h"
#include "gameplay/ControllerCalls.h"
#include "levels/LevelTexts.h"

using gameplay::Controller;

namespace {
constexpr const char* kWho = "ObjectHandlingL2";
}

void ObjectHandlingL2::onStart() {
  instance = this;
  // The controller's own cat and controls, not this handler's fields.
  gameplay::controllerObject(Controller::Player, false, kWho);
  gameplay::controllerObject(Controller::PlayerControls, false, kWho);
  gameplay::controllerObject(Controller::hud, false, kWho);
  gameplay::controllerObject(Controller::PlayerCam, false, kWho);
  base::on(StartSceneCams, kWho, "StartSceneCams");
  base::on(DummyCat2, kWho, "DummyCat2");
  base::play(StartCutScene, kWho, "StartCutScene");
  levels::writeObjective(*this, kWho);
  levels::writeCutsceneLine(*this, kWho);
}

// The 20 s count from the start of this sequence, not from onStart: started 5 s in, it sounds at
// 25 s.
engine::Sequence ObjectHandlingL2::PlayCatSound() {
  co_await engine::wait(20.0);
  base::playSound(SoundToPlayOnLevelStart, kWho, "SoundToPlayOnLevelStart");
}
