/*
 * Volumes that end a level directly, with no cutscene in between. Two react to the cat and stop
 * their marker effects before reporting completion; the third goes by the tag of whatever it
 * touches and can report completion or failure.
 */
#include "levels/CompletionVolumes.h"

#include "base/SceneGuards.h"
#include "gameplay/ControllerCalls.h"
#include "gameplay/gameManager.h"
#include "platform/world/Collider.h"

using gameplay::Controller;

void Level1Ends::onTriggerEnter(engine::Collider& other) {
  if (!base::isCat(other)) return;
  base::stopEffect(Marker, "Level1Ends", "Marker");
  // Switched off before reporting, so a second entry cannot report again.
  object().setActive(false);
  gameplay::levelComplete("Level1Ends");
}

void ReachingPoint::onTriggerEnter(engine::Collider& other) {
  if (!base::isCat(other)) return;
  constexpr const char* w = "ReachingPoint";
  base::stopEffect(Marker, w, "Marker");
  base::stopEffect(WanderingSpirits, w, "WanderingSpirits");
  for (auto& o : ObjectsToDeactivate) base::off(o, w, "ObjectsToDeactivate entry");
  for (auto& o : ObjectsToActivate) base::on(o, w, "ObjectsToActivate entry");
  gameplay::hud(false, w);
  gameplay::controllerObject(Controller::PlayerControls, false, w);
  gameplay::levelComplete(w);
}

void CheckTriggers::onTriggerEnter(engine::Collider& other) {
  if (other.tag() == "LevelComplete") {
    if (auto* gm = gameplay::controller("CheckTriggers")) {
      // A negative LevelNumber matches neither branch, so the touch does nothing.
      if (gm->LevelNumber > 0)
        gm->OnLevelComplete();
      else if (gm->LevelNumber == 0)
        other.object().setActive(false);  // the first level is not completed this way
    }
  }
  if (other.tag() == "LevelFail") gameplay::levelFail("CheckTriggers", "You fell!");
}
