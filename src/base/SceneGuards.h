#pragma once
// The few things game scripts do to scene references, each skipped with one log line when the
// reference is empty, so a scene with a missing piece plays on instead of crashing.
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace engine {
class AudioSource;
class Collider;
class CutsceneDirector;
class ParticleEffect;
class Text;
}  // namespace engine

namespace base {

// The playable cat's collider carries this tag; every level volume and hazard tests it.
inline constexpr const char* kCatTag = "Animal";
bool isCat(const engine::Collider& other);

// "<caller>: <what> is not set, <action> skipped".
void logMissing(const std::string& caller, const std::string& what, const std::string& action);

// For steps that run every frame: logs the first time only, using the caller's own flag.
void logMissingOnce(bool& logged, const std::string& caller, const std::string& what, const std::string& action);

void setActive(const engine::Ref<engine::SceneObject>& o, bool on, const char* caller, const char* what);
inline void on(const engine::Ref<engine::SceneObject>& o, const char* caller, const char* what) {
  setActive(o, true, caller, what);
}
inline void off(const engine::Ref<engine::SceneObject>& o, const char* caller, const char* what) {
  setActive(o, false, caller, what);
}
void stopEffect(const engine::Ref<engine::ParticleEffect>& e, const char* caller, const char* what);
void play(const engine::Ref<engine::CutsceneDirector>& d, const char* caller, const char* what);
void stop(const engine::Ref<engine::CutsceneDirector>& d, const char* caller, const char* what);
void playSound(const engine::Ref<engine::AudioSource>& s, const char* caller, const char* what);
// Opacity of the canvas group on a controls panel; the panel stays as active as it was.
void setControlsAlpha(const engine::Ref<engine::SceneObject>& panel, float alpha, const char* caller, const char* what);
void setText(const engine::Ref<engine::Text>& t, const std::string& text, const char* caller, const char* what);

// The registered instance of a level handler or other single behaviour, or null after a log line.
template <class H>
H* instanceOf(const char* caller, const char* typeName) {
  if (H* h = H::instance.get()) return h;
  logMissing(caller, std::string(typeName) + ".instance", "its steps");
  return nullptr;
}

}  // namespace base
