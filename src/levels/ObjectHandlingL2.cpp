#include "levels/ObjectHandlingL2.h"

#include "levels/SceneSwitches.h"

using levels::Controller;

namespace {
constexpr const char* kWho = "ObjectHandlingL2";
}

void ObjectHandlingL2::onStart() {
  instance = this;
  // The controller's own cat and controls, not this handler's fields.
  levels::controllerObject(Controller::Player, false, kWho);
  levels::controllerObject(Controller::PlayerControls, false, kWho);
  levels::controllerObject(Controller::hud, false, kWho);
  levels::controllerObject(Controller::PlayerCam, false, kWho);
  levels::on(StartSceneCams, kWho, "StartSceneCams");
  levels::on(DummyCat2, kWho, "DummyCat2");
  levels::play(StartCutScene, kWho, "StartCutScene");
  levels::setObjective(" Follow Sign Boards and Find Water", kWho);
  levels::setCutsceneInstruction(
      " You Are Alone In This Abandoned City, Now You Have To Survive On Your Own. Be Safe! ", kWho);
}

engine::Sequence ObjectHandlingL2::PlayCatSound() {
  co_await engine::wait(20.0);
  levels::playSound(SoundToPlayOnLevelStart, kWho, "SoundToPlayOnLevelStart");
}
