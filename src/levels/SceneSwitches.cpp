#include "levels/SceneSwitches.h"

#include "gameplay/gameManager.h"
#include "levels/CatMeowSound.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/cutscene/CutsceneDirector.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/InputPrompt.h"
#include "platform/ui/Widgets.h"
#include "platform/world/Collider.h"

namespace levels {

bool isCat(const engine::Collider& other) { return other.tag() == kCatTag; }

void logMissing(const std::string& caller, const std::string& what, const std::string& action) {
  engine::logWarning(caller + ": " + what + " is not set, " + action + " skipped");
}

void logMissingOnce(bool& logged, const std::string& caller, const std::string& what, const std::string& action) {
  if (logged) return;
  logged = true;
  logMissing(caller, what, action);
}

void setActive(const engine::Ref<engine::SceneObject>& o, bool on, const char* caller, const char* what) {
  if (auto* obj = o.get())
    obj->setActive(on);
  else
    logMissing(caller, what, on ? "activation" : "deactivation");
}

void stopEffect(const engine::Ref<engine::ParticleEffect>& e, const char* caller, const char* what) {
  if (auto* fx = e.get())
    fx->stop();
  else
    logMissing(caller, what, "stop");
}

void play(const engine::Ref<engine::CutsceneDirector>& d, const char* caller, const char* what) {
  if (auto* dir = d.get())
    dir->play();
  else
    logMissing(caller, what, "play");
}

void stop(const engine::Ref<engine::CutsceneDirector>& d, const char* caller, const char* what) {
  if (auto* dir = d.get())
    dir->stop();
  else
    logMissing(caller, what, "stop");
}

void playSound(const engine::Ref<engine::AudioSource>& s, const char* caller, const char* what) {
  if (auto* src = s.get())
    src->Play();
  else
    logMissing(caller, what, "play");
}

void setControlsAlpha(const engine::Ref<engine::SceneObject>& panel, float alpha, const char* caller, const char* what) {
  auto* p = panel.get();
  if (!p) return logMissing(caller, what, "alpha change");
  auto* group = p->getComponent<engine::CanvasGroup>();
  if (!group) return logMissing(caller, std::string(what) + "'s CanvasGroup", "alpha change");
  group->alpha = alpha;
}

void setText(const engine::Ref<engine::Text>& t, const std::string& text, const char* caller, const char* what) {
  if (auto* w = t.get())
    w->setText(text);
  else
    logMissing(caller, what, "text change");
}

gameManager* controller(const char* caller) {
  if (auto* gm = gameManager::instance.get()) return gm;
  logMissing(caller, "gameManager.instance", "its call");
  return nullptr;
}

void controllerObject(Controller part, bool on, const char* caller) {
  auto* gm = controller(caller);
  if (!gm) return;
  switch (part) {
    case Controller::hud: return setActive(gm->hud, on, caller, "gameManager.hud");
    case Controller::Player: return setActive(gm->Player, on, caller, "gameManager.Player");
    case Controller::PlayerControls: return setActive(gm->PlayerControls, on, caller, "gameManager.PlayerControls");
    case Controller::PlayerCam: return setActive(gm->PlayerCam, on, caller, "gameManager.PlayerCam");
  }
}

void setObjective(const std::string& text, const char* caller) { setObjective(engine::DevicePrompt{text, {}, {}, {}}, caller); }

void setObjective(const engine::DevicePrompt& words, const char* caller) {
  auto* gm = controller(caller);
  if (!gm) return;
  engine::Text* t = gm->Gameplay_Instruction_Text.get();
  if (!t) return logMissing(caller, "gameManager.Gameplay_Instruction_Text", "text change");
  // The objective follows the player's device for the rest of the level.
  auto* prompt = t->object().getComponent<engine::InputPrompt>();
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
    gm->SetFailReason(why);
    gm->OnLevelFail();
  }
}

void showInstructionBar(const char* caller) {
  if (auto* gm = controller(caller)) gm->i_Button_Pressed();
}

void startMeow(const char* caller) {
  if (auto* meow = instanceOf<CatMeowSound>(caller, "CatMeowSound")) meow->startSequence(meow->PlayMeowSound());
}

void barAndMeow(const char* caller) {
  showInstructionBar(caller);
  startMeow(caller);
}

}  // namespace levels
