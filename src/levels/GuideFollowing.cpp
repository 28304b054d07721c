/*
 * Tracks whether the cat is inside one volume and, at another, stops the markers and hands the
 * view to level 6's follow cutscene.
 */
#include "levels/GuideFollowing.h"

#include "base/SceneGuards.h"
#include "gameplay/ControllerCalls.h"
#include "levels/ObjectHandlingL6.h"

void IsCatFollowing::onTriggerEnter(engine::Collider& other) {
  if (base::isCat(other)) Cat_is_following = true;
}

void IsCatFollowing::onTriggerExit(engine::Collider& other) {
  if (base::isCat(other)) Cat_is_following = false;
}

void StartFollowingGuiderL6::onTriggerEnter(engine::Collider& other) {
  if (!base::isCat(other)) return;
  constexpr const char* w = "StartFollowingGuiderL6";
  base::stopEffect(Marker, w, "Marker");
  base::stopEffect(WanderingSpirits, w, "WanderingSpirits");
  if (auto* h = base::instanceOf<ObjectHandlingL6>(w, "ObjectHandlingL6")) {
    base::off(h->PlayerCams, w, "PlayerCams");
    // End_Follow_Scene_Of_Level6 sets this alpha back to 1 when the cutscene ends.
    base::setControlsAlpha(h->PlayerControls, 0.0f, w, "PlayerControls");
    base::on(h->FollowCutSceneCams, w, "FollowCutSceneCams");
    base::play(h->FollowCutScene, w, "FollowCutScene");
  }
  gameplay::hud(false, w);
  // Switched off last, so that walking through again does not replay the scene.
  object().setActive(false);
}
