#include "levels/ObjectHandlingL10.h"

#include "base/SceneGuards.h"
#include "gameplay/ControllerCalls.h"

namespace {
constexpr const char* kWho = "ObjectHandlingL10";
}

void ObjectHandlingL10::onStart() {
  instance = this;
  gameplay::hud(false, kWho);
  gameplay::setCutsceneInstruction(
      "Drones Are Patroling This Area. Find Your Way To Destination Without Being Detected.", kWho);
  gameplay::setObjective("Safely Reach The Destination By Following Indications", kWho);
  base::off(PlayerCam, kWho, "PlayerCam");
  base::setControlsAlpha(PlayerControls, 0.0f, kWho, "PlayerControls");  // stays active
  base::on(StartCutSceneCams, kWho, "StartCutSceneCams");
  base::play(StartCutScene, kWho, "StartCutScene");
}
