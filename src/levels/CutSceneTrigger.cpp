/*
 * Sets the objective as the level starts, then, when the cat enters, swaps the player's cameras,
 * HUD, controls and standing cats for the cutscene's cameras and dummies and plays it. Nothing
 * here swaps them back.
 */
#include "levels/CutSceneTrigger.h"

#include "base/SceneGuards.h"
#include "gameplay/ControllerCalls.h"
#include "gameplay/gameManager.h"

using gameplay::Controller;
using base::off;
using base::on;

void CutSceneTrigger::onStart() { gameplay::setObjective(" Follow Your Fellow Cats", "CutSceneTrigger"); }

void CutSceneTrigger::onTriggerEnter(engine::Collider& other) {
  if (!base::isCat(other)) return;
  constexpr const char* w = "CutSceneTrigger";
  off(PlayerCameras, w, "PlayerCameras");
  gameplay::controllerObject(Controller::Player, false, w);
  gameplay::controllerObject(Controller::hud, false, w);
  // Without a game manager only this fade is skipped; the swap and the cutscene still go ahead.
  if (auto* gm = gameplay::controller(w)) base::setControlsAlpha(gm->PlayerControls, 0.0f, w, "gameManager.PlayerControls");
  off(FamilyCat1, w, "FamilyCat1");
  off(FamilyCat2, w, "FamilyCat2");
  off(FamilyCat3, w, "FamilyCat3");
  on(CutSceneCameras, w, "CutSceneCameras");
  on(DummyPlayerCat, w, "DummyPlayerCat");
  on(DummyCat1, w, "DummyCat1");
  on(DummyCat2, w, "DummyCat2");
  on(DummyCat3, w, "DummyCat3");
  base::play(CutScene, w, "CutScene");
}
