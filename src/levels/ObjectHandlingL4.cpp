#include "levels/ObjectHandlingL4.h"

#include "levels/SceneSwitches.h"

namespace {
constexpr const char* kWho = "ObjectHandlingL4";
}

void ObjectHandlingL4::onStart() {
  instance = this;
  levels::hud(false, kWho);
  levels::off(PlayerCam, kWho, "PlayerCam");
  levels::off(CatControls, kWho, "CatControls");
  levels::on(StartCutSceneCams, kWho, "StartCutSceneCams");
  levels::play(StartCutScene, kWho, "StartCutScene");
  levels::setObjective("Cross The Wreckage And Find Ruins To Take Shelter In", kWho);
}
