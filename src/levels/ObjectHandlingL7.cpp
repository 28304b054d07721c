/*
 * Opens the level on its cutscene: player cameras, controls and HUD go off and the start cameras
 * on, then both texts are written before StartCutScene plays.
 */
#include "levels/ObjectHandlingL7.h"

#include "base/SceneGuards.h"
#include "gameplay/ControllerCalls.h"
#include "levels/LevelTexts.h"

namespace {
constexpr const char* kWho = "ObjectHandlingL7";
}

void ObjectHandlingL7::onStart() {
  instance = this;
  base::off(PlayerCams, kWho, "PlayerCams");
  base::off(PlayerControls, kWho, "PlayerControls");
  base::on(StartSceneCams, kWho, "StartSceneCams");
  gameplay::hud(false, kWho);
  levels::writeCutsceneLine(*this, kWho);
  levels::writeObjective(*this, kWho);
  base::play(StartCutScene, kWho, "StartCutScene");
}
