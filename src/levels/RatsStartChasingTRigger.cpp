/*
 * Runs what happens when the cat walks into two level 5 trigger areas; other colliders are
 * ignored. One arms the rat detector on the cat and raises the flag for the chase, the other swaps
 * the player's view and controls for a cutscene. Both reach the scene through the ObjectHandlingL5
 * instance and still ask for their texts when it is missing.
 */
#include "levels/RatsStartChasingTRigger.h"

#include "base/SceneGuards.h"
#include "characters/RatDetection.h"
#include "gameplay/ControllerCalls.h"
#include "levels/ObjectHandlingL5.h"

void RatsStartChasingTRigger::onTriggerEnter(engine::Collider& other) {
  if (!base::isCat(other)) return;
  constexpr const char* w = "RatsStartChasingTRigger";
  if (auto* h = base::instanceOf<ObjectHandlingL5>(w, "ObjectHandlingL5")) {
    auto* cat = h->PlayerCat.get();
    auto* detector = cat ? cat->getComponent<RatDetection>() : nullptr;
    if (detector)
      detector->setEnabled(true);
    else
      base::logMissing(w, "ObjectHandlingL5.PlayerCat's RatDetection", "arming");
  }
  gameplay::setObjective("Rats are following you, Run Run Run!", w);
  gameplay::showInstructionBar(w);
  // Set outside the lookup, so the flag goes up even when the detector could not be armed.
  CatInRange = true;
}

void FocusOnRatsTrigger::onTriggerEnter(engine::Collider& other) {
  if (!base::isCat(other) || TriggerCounter != 0) return;
  constexpr const char* w = "FocusOnRatsTrigger";
  auto* h = base::instanceOf<ObjectHandlingL5>(w, "ObjectHandlingL5");
  if (h) {
    base::off(h->PlayerCams, w, "PlayerCams");
    base::setControlsAlpha(h->PlayerControls, 0.0f, w, "PlayerControls");
  }
  gameplay::hud(false, w);
  gameplay::setCutsceneInstruction("There are rats in your way. Don't have an encounter, there are too many of them!", w);
  gameplay::setObjective("Do not engage!", w);
  if (h) {
    base::on(h->RatFocusSceneCams, w, "RatFocusSceneCams");
    base::on(h->RatsGroup, w, "RatsGroup");
    base::play(h->FocusOnRatsScene, w, "FocusOnRatsScene");
  }
  ++TriggerCounter;
}
