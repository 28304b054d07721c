#include "levels/CompletionVolumes.h"

#include "gameplay/gameManager.h"
#include "levels/SceneSwitches.h"
#include "platform/world/Collider.h"

using levels::Controller;

void Level1Ends::onTriggerEnter(engine::Collider& other) {
  if (!levels::isCat(other)) return;
  levels::stopEffect(Marker, "Level1Ends", "Marker");
  object().setActive(false);
  levels::levelComplete("Level1Ends");
}

void ReachingPoint::onTriggerEnter(engine::Collider& other) {
  if (!levels::isCat(other)) return;
  constexpr const char* w = "ReachingPoint";
  levels::stopEffect(Marker, w, "Marker");
  levels::stopEffect(WanderingSpirits, w, "WanderingSpirits");
  for (auto& o : ObjectsToDeactivate) levels::off(o, w, "ObjectsToDeactivate entry");
  for (auto& o : ObjectsToActivate) levels::on(o, w, "ObjectsToActivate entry");
  levels::hud(false, w);
  levels::controllerObject(Controller::PlayerControls, false, w);
  levels::levelComplete(w);
}

void CheckTriggers::onTriggerEnter(engine::Collider& other) {
  if (other.tag() == "LevelComplete") {
    if (auto* gm = levels::controller("CheckTriggers")) {
      if (gm->LevelNumber > 0)
        gm->OnLevelComplete();
      else if (gm->LevelNumber == 0)
        other.object().setActive(false);  // the first level is not completed this way
    }
  }
  if (other.tag() == "LevelFail") levels::levelFail("CheckTriggers", "You fell!");
}
