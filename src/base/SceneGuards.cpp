/*
 * Null-checked actions on references that a scene may leave empty. Each action helper either acts
 * on its target or logs a warning that names the caller, the reference and the action skipped,
 * then returns normally, so one unset field does not stop the rest of the caller's work. Those
 * warnings go through logMissing, which gives them one wording.
 */
#include "base/SceneGuards.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/cutscene/CutsceneDirector.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Widgets.h"
#include "platform/world/Collider.h"

namespace base {
bool isCat(const engine::Collider& other) { return other.tag() == kCatTag; }

// With caller "Door", what "Panel" and action "stop", the line reads "Door: Panel is not set, stop
// skipped".
void logMissing(const std::string& caller, const std::string& what, const std::string& action) {
  engine::logWarning(caller + ": " + what + " is not set, " + action + " skipped");
}

// The caller owns the flag and must keep it between calls, so a check made every frame warns once
// per flag.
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
  // A panel without a CanvasGroup is reported apart from a missing panel, so the log tells which
  // of the two to add.
  if (!group) return logMissing(caller, std::string(what) + "'s CanvasGroup", "alpha change");
  group->alpha = alpha;
}

void setText(const engine::Ref<engine::Text>& t, const std::string& text, const char* caller, const char* what) {
  if (auto* w = t.get())
    w->setText(text);
  else
    logMissing(caller, what, "text change");
}

}  // namespace base
