#include "levels/CutSceneTrigger.h"

#include "gameplay/gameManager.h"
#include "levels/SceneSwitches.h"

using levels::Controller;
using levels::off;
using levels::on;

void CutSceneTrigger::onStart() { levels::setObjective(" Follow Your Fellow Cats", "CutSceneTrigger"); }

void CutSceneTrigger::onTriggerEnter(engine::Collider& other) {
  if (!levels::isCat(other)) return;
  constexpr const char* w = "CutSceneTrigger";
  off(PlayerCameras, w, "PlayerCameras");
  levels::controllerObject(Controller::Player, false, w);
  levels::controllerObject(Controller::hud, false, w);
  if (auto* gm = levels::controller(w)) levels::setControlsAlpha(gm->PlayerControls, 0.0f, w, "gameManager.PlayerControls");
  off(FamilyCat1, w, "FamilyCat1");
  off(FamilyCat2, w, "FamilyCat2");
  off(FamilyCat3, w, "FamilyCat3");
  on(CutSceneCameras, w, "CutSceneCameras");
  on(DummyPlayerCat, w, "DummyPlayerCat");
  on(DummyCat1, w, "DummyCat1");
  on(DummyCat2, w, "DummyCat2");
  on(DummyCat3, w, "DummyCat3");
  levels::play(CutScene, w, "CutScene");
}
