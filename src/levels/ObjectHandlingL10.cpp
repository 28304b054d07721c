/*
 * Opens the level on its cutscene: the HUD goes off, both texts are written, and the player's view
 * gives way to the cutscene cameras. StartCutScene plays last, once all that is in place.
 */
#include "levels/ObjectHandlingL10.h"

#include "base/SceneGuards.h"
#include "gameplay/ControllerCalls.h"
#include "levels/LevelTexts.h"

namespace {
constexpr const char* kWho = "ObjectHandlingL10";
}

void ObjectHandlingL10::onStart() {
  instance = this;
  gameplay::hud(false, kWho);
  levels::writeCutsceneLine(*this, kWho);
  levels::writeObjective(*this, kWho);
  base::off(PlayerCam, kWho, "PlayerCam");
  base::setControlsAlpha(PlayerControls, 0.0f, kWho, "PlayerControls");  // stays active
  base::on(StartCutSceneCams, kWho, "StartCutSceneCams");
  base::play(StartCutScene, kWho, "StartCutScene");
}
