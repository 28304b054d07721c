#include "levels/ObjectHandlingL7.h"

#include "base/SceneGuards.h"
#include "gameplay/ControllerCalls.h"

namespace {
constexpr const char* kWho = "ObjectHandlingL7";
}

void ObjectHandlingL7::onStart() {
  instance = this;
  base::off(PlayerCams, kWho, "PlayerCams");
  base::off(PlayerControls, kWho, "PlayerControls");
  base::on(StartSceneCams, kWho, "StartSceneCams");
  gameplay::hud(false, kWho);
  gameplay::setCutsceneInstruction("Reach Your Destination Without Touching The Ground.", kWho);
  gameplay::setObjective("Reach Your Destination", kWho);
  base::play(StartCutScene, kWho, "StartCutScene");
}
