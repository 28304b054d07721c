/*
 * Reacts to the cat at two triggers: one tracks whether it is inside, the other hands the view
 * from the player's cameras and controls to the follow cutscene.
 */
#include "characters/GuideFollowing.h"

#include "levels/ObjectHandlingL6.h"
#include "levels/SceneSwitches.h"

void IsCatFollowing::onTriggerEnter(engine::Collider& other) {
  if (levels::isCat(other)) Cat_is_following = true;
}

void IsCatFollowing::onTriggerExit(engine::Collider& other) {
  if (levels::isCat(other)) Cat_is_following = false;
}

void StartFollowingGuiderL6::onTriggerEnter(engine::Collider& other) {
  if (!levels::isCat(other)) return;
  constexpr const char* w = "StartFollowingGuiderL6";
  levels::stopEffect(Marker, w, "Marker");
  levels::stopEffect(WanderingSpirits, w, "WanderingSpirits");
  if (auto* h = levels::instanceOf<ObjectHandlingL6>(w, "ObjectHandlingL6")) {
    levels::off(h->PlayerCams, w, "PlayerCams");
    levels::setControlsAlpha(h->PlayerControls, 0.0f, w, "PlayerControls");
    levels::on(h->FollowCutSceneCams, w, "FollowCutSceneCams");
    levels::play(h->FollowCutScene, w, "FollowCutScene");
  }
  // Runs even when no ObjectHandlingL6 is found, as does switching off the trigger's object below.
  levels::hud(false, w);
  object().setActive(false);
}
