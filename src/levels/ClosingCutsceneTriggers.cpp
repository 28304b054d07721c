/*
 * Ten trigger handlers hand a level over from play to a cutscene. A collider that is not the cat
 * is ignored; otherwise the volume stops its own effects, hides the HUD and asks for the level's
 * ObjectHandling instance, which holds the cameras, cats, controls and cutscene to swap. Play
 * objects are switched off before the cutscene's are switched on, and playing the cutscene is the
 * last step of the swap. When the instance is missing, the swap is skipped but the volume's own
 * steps still run. The string w names the volume in the helper calls.
 */
#include "levels/ClosingCutsceneTriggers.h"

#include "base/SceneGuards.h"
#include "gameplay/ControllerCalls.h"
#include "levels/ObjectHandlingL10.h"
#include "levels/ObjectHandlingL2.h"
#include "levels/ObjectHandlingL3.h"
#include "levels/ObjectHandlingL4.h"
#include "levels/ObjectHandlingL5.h"
#include "levels/ObjectHandlingL6.h"
#include "levels/ObjectHandlingL7.h"
#include "levels/ObjectHandlingL8.h"
#include "levels/ObjectHandlingL9.h"
#include "levels/RatsStartChasingTRigger.h"

using gameplay::Controller;
using base::off;
using base::on;

// The handler is looked up before the HUD call and used on both sides of it: the playable side
// goes off, then the HUD, then the cutscene side comes on.
void WaterTRigger::onTriggerEnter(engine::Collider& other) {
  if (!base::isCat(other)) return;
  constexpr const char* w = "WaterTRigger";
  base::stopEffect(Marker, w, "Marker");
  base::stopEffect(WanderingSpirits, w, "WanderingSpirits");
  auto* h = base::instanceOf<ObjectHandlingL2>(w, "ObjectHandlingL2");
  if (h) {
    off(h->PlayerCams, w, "PlayerCams");
    off(h->PlayerCat, w, "PlayerCat");
    off(h->PlayerControls, w, "PlayerControls");
  }
  gameplay::hud(false, w);
  // Tested a second time because the HUD must go even without a handler, while the lines below
  // would dereference a null h.
  if (!h) return;
  on(h->DrinkingSceneCams, w, "DrinkingSceneCams");
  on(h->DummyCat, w, "DummyCat");
  base::play(h->EndingCutScene, w, "EndingCutScene");
}

void FoodTrigger::onTriggerEnter(engine::Collider& other) {
  if (!base::isCat(other)) return;
  constexpr const char* w = "FoodTrigger";
  base::stopEffect(Marker, w, "Marker");
  base::stopEffect(WanderingSpirits, w, "WanderingSpirits");
  // Comes before the lookup, so the HUD is hidden even when the early return below skips the
  // cutscene.
  gameplay::hud(false, w);
  auto* h = base::instanceOf<ObjectHandlingL3>(w, "ObjectHandlingL3");
  if (!h) return;
  off(h->PlayerCams, w, "PlayerCams");
  off(h->PlayerCat, w, "PlayerCat");
  off(h->PlayerControls, w, "PlayerControls");
  on(h->CutSceneCams, w, "CutSceneCams");
  on(h->DummyCat, w, "DummyCat");
  base::play(h->EndingCutScene, w, "EndingCutScene");
}

void FinishPointL4::onTriggerEnter(engine::Collider& other) {
  if (!base::isCat(other)) return;
  constexpr const char* w = "FinishPointL4";
  base::stopEffect(Marker, w, "Marker");
  base::stopEffect(WanderingSpirits, w, "WanderingSpirits");
  gameplay::hud(false, w);
  auto* h = base::instanceOf<ObjectHandlingL4>(w, "ObjectHandlingL4");
  if (!h) return;
  // As in FoodTrigger, the playable side goes off first, so the real cat and the dummy are not
  // shown together.
  off(h->PlayerCam, w, "PlayerCam");
  off(h->PlayerCat, w, "PlayerCat");
  off(h->CatControls, w, "CatControls");
  on(h->DummyCat, w, "DummyCat");
  on(h->EndingCutSceneCams, w, "EndingCutSceneCams");
  base::play(h->EndingCutScene, w, "EndingCutScene");
}

void FinishPointL5::onTriggerEnter(engine::Collider& other) {
  if (!base::isCat(other)) return;
  constexpr const char* w = "FinishPointL5";
  // The pipe is a field of this volume, not of the handler, so it goes off whether or not
  // ObjectHandlingL5 is found.
  off(ConcretePipe, w, "ConcretePipe");
  base::stopEffect(Marker, w, "Marker");
  base::stopEffect(WanderingSpirits, w, "WanderingSpirits");
  gameplay::hud(false, w);
  // The rats run to their end spots.
  if (auto* chase = base::instanceOf<RatsStartChasingTRigger>(w, "RatsStartChasingTRigger")) chase->CatReached = true;
  // Looked up after the chase flag is set, so the rats are told even if this returns early.
  auto* h = base::instanceOf<ObjectHandlingL5>(w, "ObjectHandlingL5");
  if (!h) return;
  off(h->PlayerControls, w, "PlayerControls");
  off(h->PlayerCat, w, "PlayerCat");
  off(h->PlayerCams, w, "PlayerCams");
  on(h->EndSceneCams, w, "EndSceneCams");
  on(h->DummyCat, w, "DummyCat");
  base::play(h->EndScene, w, "EndScene");
}

void FinishPointL6::onTriggerEnter(engine::Collider& other) {
  if (!base::isCat(other)) return;
  constexpr const char* w = "FinishPointL6";
  base::stopEffect(Marker, w, "Marker");
  // A nested block instead of an early return: the HUD call and the self-deactivation after it
  // must run with or without a handler.
  if (auto* h = base::instanceOf<ObjectHandlingL6>(w, "ObjectHandlingL6")) {
    off(h->PlayerCams, w, "PlayerCams");
    off(h->PlayerCat, w, "PlayerCat");
    off(h->PlayerControls, w, "PlayerControls");
    on(h->EndingCutSceneCams, w, "EndingCutSceneCams");
    on(h->DummyCat_of_EndingScene, w, "DummyCat_of_EndingScene");
    base::play(h->EndingCutScene, w, "EndingCutScene");
  }
  gameplay::hud(false, w);
  object().setActive(false);
}

void FinishPointL7::onTriggerEnter(engine::Collider& other) {
  if (!base::isCat(other)) return;
  constexpr const char* w = "FinishPointL7";
  base::stopEffect(Marker, w, "Marker");
  gameplay::hud(false, w);
  // Reached through the gameplay controller, not a handler field, so this runs even when the
  // lookup below finds nothing.
  gameplay::controllerObject(Controller::Player, false, w);
  auto* h = base::instanceOf<ObjectHandlingL7>(w, "ObjectHandlingL7");
  if (!h) return;
  off(h->PlayerCams, w, "PlayerCams");
  off(h->PlayerControls, w, "PlayerControls");
  on(h->EndSceneDummyCat, w, "EndSceneDummyCat");
  on(h->EndSceneCams, w, "EndSceneCams");
  base::play(h->EndCutScene, w, "EndCutScene");
}

void FinishPointL8::onTriggerEnter(engine::Collider& other) {
  if (!base::isCat(other)) return;
  constexpr const char* w = "FinishPointL8";
  base::stopEffect(Marker, w, "Marker");
  // Done before the lookup, so the lines go off even if no cutscene can start.
  off(CrossingLines, w, "CrossingLines");
  gameplay::hud(false, w);
  gameplay::controllerObject(Controller::Player, false, w);
  auto* h = base::instanceOf<ObjectHandlingL8>(w, "ObjectHandlingL8");
  if (!h) return;
  off(h->PlayerCams, w, "PlayerCams");
  off(h->PlayerControls, w, "PlayerControls");
  on(h->DummyCat, w, "DummyCat");
  on(h->CutSceneCams, w, "CutSceneCams");
  base::play(h->EndingCutScene, w, "EndingCutScene");
}

void WaterTriggerL9::onTriggerEnter(engine::Collider& other) {
  if (!base::isCat(other)) return;
  constexpr const char* w = "WaterTriggerL9";
  base::stopEffect(Marker, w, "Marker");
  gameplay::hud(false, w);
  if (auto* h = base::instanceOf<ObjectHandlingL9>(w, "ObjectHandlingL9")) {
    off(h->PlayerCat, w, "PlayerCat");
    off(h->PlayerCams, w, "PlayerCams");
    base::setControlsAlpha(h->PlayerControls, 0.0f, w, "PlayerControls");  // stays active
    on(h->DummyDrinkingCat, w, "DummyDrinkingCat");
    on(h->DrinkingCutSceneCams, w, "DrinkingCutSceneCams");
    base::play(h->DrinkingCutScene, w, "DrinkingCutScene");
  }
  // Keeps a later pass through the water from starting the drinking cutscene again while the level
  // goes on to the food.
  object().setActive(false);
}

void FoodTriggerL9::onTriggerEnter(engine::Collider& other) {
  if (!base::isCat(other)) return;
  constexpr const char* w = "FoodTriggerL9";
  base::stopEffect(Marker, w, "Marker");
  gameplay::hud(false, w);
  auto* h = base::instanceOf<ObjectHandlingL9>(w, "ObjectHandlingL9");
  if (!h) return;
  off(h->PlayerCat, w, "PlayerCat");
  off(h->PlayerCams, w, "PlayerCams");
  // WaterTriggerL9 only faded this same object; here, at the level's second goal, it is switched
  // off outright.
  off(h->PlayerControls, w, "PlayerControls");
  on(h->DummyEatingCat, w, "DummyEatingCat");
  on(h->EatingCutSceneCams, w, "EatingCutSceneCams");
  base::play(h->EatingCutScene, w, "EatingCutScene");
}

void FinishPointL10::onTriggerEnter(engine::Collider& other) {
  if (!base::isCat(other)) return;
  constexpr const char* w = "FinishPointL10";
  base::stopEffect(Marker, w, "Marker");
  gameplay::hud(false, w);
  // Built like WaterTriggerL9: the controls fade instead of going off, and the volume deactivates
  // itself even when no handler is found.
  if (auto* h = base::instanceOf<ObjectHandlingL10>(w, "ObjectHandlingL10")) {
    off(h->PlayerCat, w, "PlayerCat");
    off(h->PlayerCam, w, "PlayerCam");
    base::setControlsAlpha(h->PlayerControls, 0.0f, w, "PlayerControls");
    on(h->DummyCat, w, "DummyCat");
    on(h->EndCutSceneCams, w, "EndCutSceneCams");
    base::play(h->EndCutScene, w, "EndCutScene");
  }
  object().setActive(false);
}
