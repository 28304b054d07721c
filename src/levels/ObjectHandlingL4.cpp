/*
 * Opens the level on its cutscene, with the player camera and controls off before the cutscene
 * cameras come on. Of the two texts only the objective is written.
 */
#include "levels/ObjectHandlingL4.h"

#include "base/SceneGuards.h"
#include "gameplay/ControllerCalls.h"
#include "levels/LevelTexts.h"

namespace {
constexpr const char* kWho = "ObjectHandlingL4";
}

void ObjectHandlingL4::onStart() {
  instance = this;
  gameplay::hud(false, kWho);
  base::off(PlayerCam, kWho, "PlayerCam");
  base::off(CatControls, kWho, "CatControls");
  base::on(StartCutSceneCams, kWho, "StartCutSceneCams");
  base::play(StartCutScene, kWho, "StartCutScene");
  levels::writeObjective(*this, kWho);
}
