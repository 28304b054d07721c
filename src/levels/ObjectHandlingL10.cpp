#include "levels/ObjectHandlingL10.h"

#include "levels/SceneSwitches.h"

namespace {
constexpr const char* kWho = "ObjectHandlingL10";
}

void ObjectHandlingL10::onStart() {
  instance = this;
  levels::hud(false, kWho);
  levels::setCutsceneInstruction(
      "Drones Are Patroling This Area. Find Your Way To Destination Without Being Detected.", kWho);
  levels::setObjective("Safely Reach The Destination By Following Indications", kWho);
  levels::off(PlayerCam, kWho, "PlayerCam");
  levels::setControlsAlpha(PlayerControls, 0.0f, kWho, "PlayerControls");  // stays active
  levels::on(StartCutSceneCams, kWho, "StartCutSceneCams");
  levels::play(StartCutScene, kWho, "StartCutScene");
}
