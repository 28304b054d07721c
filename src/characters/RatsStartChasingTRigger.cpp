/*
 * Two triggers for the cat's meeting with the rats. One arms the cat's RatDetection and announces
 * the chase; the other shows the rats in a cutscene. Both take their scene objects from
 * ObjectHandlingL5, and still show their texts when it is not found.
 */
#include "characters/RatsStartChasingTRigger.h"

#include "characters/RatDetection.h"
#include "levels/ObjectHandlingL5.h"
#include "levels/SceneSwitches.h"

void RatsStartChasingTRigger::onTriggerEnter(engine::Collider& other) {
  if (!levels::isCat(other)) return;
  constexpr const char* w = "RatsStartChasingTRigger";
  if (auto* h = levels::instanceOf<ObjectHandlingL5>(w, "ObjectHandlingL5")) {
    auto* cat = h->PlayerCat.get();
    // RatDetection hears contacts while disabled, so a rat already touching the cat starts the
    // countdown as soon as it is enabled.
    auto* detector = cat ? cat->getComponent<RatDetection>() : nullptr;
    if (detector)
      detector->setEnabled(true);
    else
      levels::logMissing(w, "ObjectHandlingL5.PlayerCat's RatDetection", "arming");
  }
  levels::setObjective("Rats are following you, Run Run Run!", w);
  levels::showInstructionBar(w);
  CatInRange = true;
}

void FocusOnRatsTrigger::onTriggerEnter(engine::Collider& other) {
  // The counter lets the cutscene start only on the cat's first entry.
  if (!levels::isCat(other) || TriggerCounter != 0) return;
  constexpr const char* w = "FocusOnRatsTrigger";
  auto* h = levels::instanceOf<ObjectHandlingL5>(w, "ObjectHandlingL5");
  if (h) {
    levels::off(h->PlayerCams, w, "PlayerCams");
    levels::setControlsAlpha(h->PlayerControls, 0.0f, w, "PlayerControls");
  }
  levels::hud(false, w);
  levels::setCutsceneInstruction("There are rats in your way. Don't have an encounter, there are too many of them!", w);
  levels::setObjective("Do not engage!", w);
  if (h) {
    levels::on(h->RatFocusSceneCams, w, "RatFocusSceneCams");
    levels::on(h->RatsGroup, w, "RatsGroup");
    levels::play(h->FocusOnRatsScene, w, "FocusOnRatsScene");
  }
  ++TriggerCounter;
}
