#include "levels/ClosingCutsceneTriggers.h"

#include "characters/RatsStartChasingTRigger.h"
#include "levels/ObjectHandlingL10.h"
#include "levels/ObjectHandlingL2.h"
#include "levels/ObjectHandlingL3.h"
#include "levels/ObjectHandlingL4.h"
#include "levels/ObjectHandlingL5.h"
#include "levels/ObjectHandlingL6.h"
#include "levels/ObjectHandlingL7.h"
#include "levels/ObjectHandlingL8.h"
#include "levels/ObjectHandlingL9.h"
#include "levels/SceneSwitches.h"

using levels::Controller;
using levels::off;
using levels::on;

void WaterTRigger::onTriggerEnter(engine::Collider& other) {
  if (!levels::isCat(other)) return;
  constexpr const char* w = "WaterTRigger";
  levels::stopEffect(Marker, w, "Marker");
  levels::stopEffect(WanderingSpirits, w, "WanderingSpirits");
  auto* h = levels::instanceOf<ObjectHandlingL2>(w, "ObjectHandlingL2");
  if (h) {
    off(h->PlayerCams, w, "PlayerCams");
    off(h->PlayerCat, w, "PlayerCat");
    off(h->PlayerControls, w, "PlayerControls");
  }
  levels::hud(false, w);
  if (!h) return;
  on(h->DrinkingSceneCams, w, "DrinkingSceneCams");
  on(h->DummyCat, w, "DummyCat");
  levels::play(h->EndingCutScene, w, "EndingCutScene");
}

void FoodTrigger::onTriggerEnter(engine::Collider& other) {
  if (!levels::isCat(other)) return;
  constexpr const char* w = "FoodTrigger";
  levels::stopEffect(Marker, w, "Marker");
  levels::stopEffect(WanderingSpirits, w, "WanderingSpirits");
  levels::hud(false, w);
  auto* h = levels::instanceOf<ObjectHandlingL3>(w, "ObjectHandlingL3");
  if (!h) return;
  off(h->PlayerCams, w, "PlayerCams");
  off(h->PlayerCat, w, "PlayerCat");
  off(h->PlayerControls, w, "PlayerControls");
  on(h->CutSceneCams, w, "CutSceneCams");
  on(h->DummyCat, w, "DummyCat");
  levels::play(h->EndingCutScene, w, "EndingCutScene");
}

void FinishPointL4::onTriggerEnter(engine::Collider& other) {
  if (!levels::isCat(other)) return;
  constexpr const char* w = "FinishPointL4";
  levels::stopEffect(Marker, w, "Marker");
  levels::stopEffect(WanderingSpirits, w, "WanderingSpirits");
  levels::hud(false, w);
  auto* h = levels::instanceOf<ObjectHandlingL4>(w, "ObjectHandlingL4");
  if (!h) return;
  off(h->PlayerCam, w, "PlayerCam");
  off(h->PlayerCat, w, "PlayerCat");
  off(h->CatControls, w, "CatControls");
  on(h->DummyCat, w, "DummyCat");
  on(h->EndingCutSceneCams, w, "EndingCutSceneCams");
  levels::play(h->EndingCutScene, w, "EndingCutScene");
}

void FinishPointL5::onTriggerEnter(engine::Collider& other) {
  if (!levels::isCat(other)) return;
  constexpr const char* w = "FinishPointL5";
  off(ConcretePipe, w, "ConcretePipe");
  levels::stopEffect(Marker, w, "Marker");
  levels::stopEffect(WanderingSpirits, w, "WanderingSpirits");
  levels::hud(false, w);
  // The rats run to their end spots.
  if (auto* chase = levels::instanceOf<RatsStartChasingTRigger>(w, "RatsStartChasingTRigger")) chase->CatReached = true;
  auto* h = levels::instanceOf<ObjectHandlingL5>(w, "ObjectHandlingL5");
  if (!h) return;
  off(h->PlayerControls, w, "PlayerControls");
  off(h->PlayerCat, w, "PlayerCat");
  off(h->PlayerCams, w, "PlayerCams");
  on(h->EndSceneCams, w, "EndSceneCams");
  on(h->DummyCat, w, "DummyCat");
  levels::play(h->EndScene, w, "EndScene");
}

void FinishPointL6::onTriggerEnter(engine::Collider& other) {
  if (!levels::isCat(other)) return;
  constexpr const char* w = "FinishPointL6";
  levels::stopEffect(Marker, w, "Marker");
  if (auto* h = levels::instanceOf<ObjectHandlingL6>(w, "ObjectHandlingL6")) {
    off(h->PlayerCams, w, "PlayerCams");
    off(h->PlayerCat, w, "PlayerCat");
    off(h->PlayerControls, w, "PlayerControls");
    on(h->EndingCutSceneCams, w, "EndingCutSceneCams");
    on(h->DummyCat_of_EndingScene, w, "DummyCat_of_EndingScene");
    levels::play(h->EndingCutScene, w, "EndingCutScene");
  }
  levels::hud(false, w);
  object().setActive(false);
}

void FinishPointL7::onTriggerEnter(engine::Collider& other) {
  if (!levels::isCat(other)) return;
  constexpr const char* w = "FinishPointL7";
  levels::stopEffect(Marker, w, "Marker");
  levels::hud(false, w);
  levels::controllerObject(Controller::Player, false, w);
  auto* h = levels::instanceOf<ObjectHandlingL7>(w, "ObjectHandlingL7");
  if (!h) return;
  off(h->PlayerCams, w, "PlayerCams");
  off(h->PlayerControls, w, "PlayerControls");
  on(h->EndSceneDummyCat, w, "EndSceneDummyCat");
  on(h->EndSceneCams, w, "EndSceneCams");
  levels::play(h->EndCutScene, w, "EndCutScene");
}

void FinishPointL8::onTriggerEnter(engine::Collider& other) {
  if (!levels::isCat(other)) return;
  constexpr const char* w = "FinishPointL8";
  levels::stopEffect(Marker, w, "Marker");
  off(CrossingLines, w, "CrossingLines");
  levels::hud(false, w);
  levels::controllerObject(Controller::Player, false, w);
  auto* h = levels::instanceOf<ObjectHandlingL8>(w, "ObjectHandlingL8");
  if (!h) return;
  off(h->PlayerCams, w, "PlayerCams");
  off(h->PlayerControls, w, "PlayerControls");
  on(h->DummyCat, w, "DummyCat");
  on(h->CutSceneCams, w, "CutSceneCams");
  levels::play(h->EndingCutScene, w, "EndingCutScene");
}

void WaterTriggerL9::onTriggerEnter(engine::Collider& other) {
  if (!levels::isCat(other)) return;
  constexpr const char* w = "WaterTriggerL9";
  levels::stopEffect(Marker, w, "Marker");
  levels::hud(false, w);
  if (auto* h = levels::instanceOf<ObjectHandlingL9>(w, "ObjectHandlingL9")) {
    off(h->PlayerCat, w, "PlayerCat");
    off(h->PlayerCams, w, "PlayerCams");
    levels::setControlsAlpha(h->PlayerControls, 0.0f, w, "PlayerControls");  // stays active
    on(h->DummyDrinkingCat, w, "DummyDrinkingCat");
    on(h->DrinkingCutSceneCams, w, "DrinkingCutSceneCams");
    levels::play(h->DrinkingCutScene, w, "DrinkingCutScene");
  }
  object().setActive(false);
}

void FoodTriggerL9::onTriggerEnter(engine::Collider& other) {
  if (!levels::isCat(other)) return;
  constexpr const char* w = "FoodTriggerL9";
  levels::stopEffect(Marker, w, "Marker");
  levels::hud(false, w);
  auto* h = levels::instanceOf<ObjectHandlingL9>(w, "ObjectHandlingL9");
  if (!h) return;
  off(h->PlayerCat, w, "PlayerCat");
  off(h->PlayerCams, w, "PlayerCams");
  off(h->PlayerControls, w, "PlayerControls");
  on(h->DummyEatingCat, w, "DummyEatingCat");
  on(h->EatingCutSceneCams, w, "EatingCutSceneCams");
  levels::play(h->EatingCutScene, w, "EatingCutScene");
}

void FinishPointL10::onTriggerEnter(engine::Collider& other) {
  if (!levels::isCat(other)) return;
  constexpr const char* w = "FinishPointL10";
  levels::stopEffect(Marker, w, "Marker");
  levels::hud(false, w);
  if (auto* h = levels::instanceOf<ObjectHandlingL10>(w, "ObjectHandlingL10")) {
    off(h->PlayerCat, w, "PlayerCat");
    off(h->PlayerCam, w, "PlayerCam");
    levels::setControlsAlpha(h->PlayerControls, 0.0f, w, "PlayerControls");
    on(h->DummyCat, w, "DummyCat");
    on(h->EndCutSceneCams, w, "EndCutSceneCams");
    levels::play(h->EndCutScene, w, "EndCutScene");
  }
  object().setActive(false);
}
