/*
 * Opens the level on its cutscene in place of the player's cameras and controls, then readies the
 * cat's collider and writes the objective.
 */
#include "levels/ObjectHandlingL5.h"

#include "base/SceneGuards.h"
#include "gameplay/ControllerCalls.h"
#include "levels/LevelTexts.h"
#include "platform/world/SphereCollider.h"

namespace {
constexpr const char* kWho = "ObjectHandlingL5";
}

void ObjectHandlingL5::onStart() {
  instance = this;
  base::off(PlayerCams, kWho, "PlayerCams");
  base::off(PlayerControls, kWho, "PlayerControls");
  base::on(StartSceneCams, kWho, "StartSceneCams");
  gameplay::hud(false, kWho);
  base::play(StartScene, kWho, "StartScene");
  // The cat's sphere is the volume its rat detector listens with.
  if (auto* cat = PlayerCat.get()) {
    // A missing cat or a missing collider is logged under its own wording, and onStart carries on
    // to the objective either way.
    if (auto* sphere = cat->getComponent<engine::SphereCollider>())
      sphere->setEnabled(true);
    else
      base::logMissing(kWho, "PlayerCat's SphereCollider", "enabling");
  } else {
    base::logMissing(kWho, "PlayerCat", "enabling its SphereCollider");
  }
  levels::writeObjective(*this, kWho);
}
