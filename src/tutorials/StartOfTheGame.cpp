/*
 * Chooses which of two scene roots to activate at start from the saved demo pref: 1 activates
 * ActualGame, 0 activates DemoGame, and another value activates neither.
 */
#include "tutorials/StartOfTheGame.h"

#include "base/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"

void StartOfTheGame::describe(engine::TypeInfo<StartOfTheGame>& t) {
  t.field("ActualGame", &StartOfTheGame::ActualGame).field("DemoGame", &StartOfTheGame::DemoGame);
}

void StartOfTheGame::onStart() {
  const int demo = engine().prefs().getInt(keys::Demo);
  // Neither root is hidden here: the scene starts them hidden.
  const engine::Ref<engine::SceneObject>& root = demo == 1 ? ActualGame : DemoGame;
  // The line above falls back to DemoGame for such a value, so this return has to come before the
  // activation.
  if (demo != 0 && demo != 1) return;
  if (auto* o = root.get())
    o->setActive(true);
  else
    engine::logWarning(std::string("StartOfTheGame: ") + (demo == 1 ? "ActualGame" : "DemoGame") + " is not set");
}
