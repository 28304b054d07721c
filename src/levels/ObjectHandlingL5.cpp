#include "levels/ObjectHandlingL5.h"

#include "levels/SceneSwitches.h"
#include "platform/world/SphereCollider.h"

namespace {
constexpr const char* kWho = "ObjectHandlingL5";
}

void ObjectHandlingL5::onStart() {
  instance = this;
  levels::off(PlayerCams, kWho, "PlayerCams");
  levels::off(PlayerControls, kWho, "PlayerControls");
  levels::on(StartSceneCams, kWho, "StartSceneCams");
  levels::hud(false, kWho);
  levels::play(StartScene, kWho, "StartScene");
  // The cat's sphere is the volume its rat detector listens with.
  if (auto* cat = PlayerCat.get()) {
    if (auto* sphere = cat->getComponent<engine::SphereCollider>())
      sphere->setEnabled(true);
    else
      levels::logMissing(kWho, "PlayerCat's SphereCollider", "enabling");
  } else {
    levels::logMissing(kWho, "PlayerCat", "enabling its SphereCollider");
  }
  levels::setObjective("Walk By The Rats Carefully", kWho);
}
