/*
 * Frames the demo with a HUD, a delayed tap button and a completion popup. The stored demo
 * preference decides at start whether any of it appears, and the popup's two buttons set that
 * preference and reload the current scene.
 */
#include "tutorials/DemoController.h"

#include "base/PrefKeys.h"
#include "frontend/SceneHelpers.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"

void DemoController::describe(engine::TypeInfo<DemoController>& t) {
  t.field("Hud", &DemoController::Hud)
      .field("TapBtn", &DemoController::TapBtn)
      .field("HereYouGo", &DemoController::HereYouGo)
      .field("DemoConmpletePop", &DemoController::DemoConmpletePop)
      .op("HereYouGoCall", &DemoController::HereYouGoCall)
      .op("DemoComplete", &DemoController::DemoComplete)
      .op("NextBtn", &DemoController::NextBtn)
      .op("RetryBtn", &DemoController::RetryBtn);
}

void DemoController::onStart() {
  // Runs even when the demo is already finished, so no earlier freeze carries into the scene.
  engine().time().setTimeScale(1);
  instance = engine::Ref<DemoController>(this);
  if (engine().prefs().getInt(keys::Demo) != 0) return;
  frontend::setShown(Hud, true, "DemoController.Hud");
  startSequence(revealTapButton());
}

engine::Sequence DemoController::revealTapButton() {
  co_await engine::wait(3);
  frontend::setShown(TapBtn, true, "DemoController.TapBtn");
}

void DemoController::HereYouGoCall() { startSequence(completeLater()); }

engine::Sequence DemoController::completeLater() {
  co_await engine::wait(1);
  DemoComplete();
}

void DemoController::DemoComplete() {
  frontend::setShown(Hud, false, "DemoController.Hud");
  frontend::setShown(DemoConmpletePop, true, "DemoController.DemoConmpletePop");
  // Freezes scaled time behind the popup; reload sets it back to 1.
  engine().time().setTimeScale(0);
}

void DemoController::reload(int demoValue) {
  engine().time().setTimeScale(1);
  // Stored before the reload because onStart reads it in the newly loaded scene.
  engine().prefs().setInt(keys::Demo, demoValue);
  engine().requestLoad(engine().activeSceneIndex());
}

// A value of 1 marks the demo finished, so the reloaded scene skips it.
void DemoController::NextBtn() { reload(1); }

// A value of 0 makes onStart run the demo again.
void DemoController::RetryBtn() { reload(0); }
