/*
 * Forwards requests from level and character scripts to the single gameManager instance. Each call
 * passes through controller(), which looks the instance up anew and logs the caller's name if
 * there is none, so the other functions simply return on null.
 */
#include "gameplay/ControllerCalls.h"

#include "base/SceneGuards.h"
#include "gameplay/gameManager.h"
#include "platform/ui/InputPrompt.h"
#include "platform/ui/Widgets.h"

namespace gameplay {

using base::logMissing;
using base::setActive;
using base::setText;

gameManager* controller(const char* caller) {
  if (auto* gm = gameManager::instance.get()) return gm;
  logMissing(caller, "gameManager.instance", "its call");
  return nullptr;
}

void controllerObject(Controller part, bool on, const char* caller) {
  auto* gm = controller(caller);
  if (!gm) return;
  // There is no default case, so a new Controller value does nothing until it gets a case here.
  switch (part) {
    case Controller::hud: return setActive(gm->hud, on, caller, "gameManager.hud");
    case Controller::Player: return setActive(gm->Player, on, caller, "gameManager.Player");
    case Controller::PlayerControls: return setActive(gm->PlayerControls, on, caller, "gameManager.PlayerControls");
    case Controller::PlayerCam: return setActive(gm->PlayerCam, on, caller, "gameManager.PlayerCam");
  }
}

// Goes through the other overload, so an InputPrompt left on the text by an earlier objective
// receives the new words too.
void setObjective(const std::string& text, const char* caller) { setObjective(engine::DevicePrompt{text, {}, {}, {}}, caller); }

void setObjective(const engine::DevicePrompt& words, const char* caller) {
  auto* gm = controller(caller);
  if (!gm) return;
  engine::Text* t = gm->Gameplay_Instruction_Text.get();
  if (!t) return logMissing(caller, "gameManager.Gameplay_Instruction_Text", "text change");
  // The objective follows the player's device for the rest of the level.
  auto* prompt = t->object().getComponent<engine::InputPrompt>();
  // Added on first use and found again afterwards, so repeated objectives do not pile up
  // components on the text.
  if (!prompt) prompt = t->object().addComponent<engine::InputPrompt>();
  prompt->Target = engine::Ref<engine::Text>(t);
  prompt->set(words);
}

void setCutsceneInstruction(const std::string& text, const char* caller) {
  if (auto* gm = controller(caller)) setText(gm->CutScene_Instruction_Text, text, caller, "gameManager.CutScene_Instruction_Text");
}

void levelComplete(const char* caller) {
  if (auto* gm = controller(caller)) gm->OnLevelComplete();
}

void levelFail(const char* caller, const std::string& why) {
  if (auto* gm = controller(caller)) {
    // The reason is handed over before the failure is raised, so it is already in place when
    // OnLevelFail() runs.
    gm->SetFailReason(why);
    gm->OnLevelFail();
  }
}

void showInstructionBar(const char* caller) {
  if (auto* gm = controller(caller)) gm->i_Button_Pressed();
}

}  // namespace gameplay
