#include "levels/ObjectHandlingL7.h"

#include "levels/SceneSwitches.h"

namespace {
constexpr const char* kWho = "ObjectHandlingL7";
}

void ObjectHandlingL7::onStart() {
  instance = this;
  levels::off(PlayerCams, kWho, "PlayerCams");
  levels::off(PlayerControls, kWho, "PlayerControls");
  levels::on(StartSceneCams, kWho, "StartSceneCams");
  levels::hud(false, kWho);
  levels::setCutsceneInstruction("Reach Your Destination Without Touching The Ground.", kWho);
  levels::setObjective("Reach Your Destination", kWho);
  levels::play(StartCutScene, kWho, "StartCutScene");
}
