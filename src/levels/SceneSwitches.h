#pragma once
// The few things level scripts do to scene references, each skipped with one log line when the
// reference is empty, so a level with a missing piece plays on instead of crashing.
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace engine {
class AudioSource;
class Collider;
class CutsceneDirector;
class ParticleEffect;
class Text;
struct DevicePrompt;
}  // namespace engine
class gameManager;

namespace levels {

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

// The gameplay controller, or null after one log line naming the caller.
gameManager* controller(const char* caller);
// The controller's scene objects and texts, reached through its instance.
enum class Controller { hud, Player, PlayerControls, PlayerCam };
void controllerObject(Controller part, bool on, const char* caller);
inline void hud(bool on, const char* caller) { controllerObject(Controller::hud, on, caller); }
void setObjective(const std::string& text, const char* caller);         // Gameplay_Instruction_Text
void setObjective(const engine::DevicePrompt& words, const char* caller);  // in the player's device's words
void setCutsceneInstruction(const std::string& text, const char* caller);  // CutScene_Instruction_Text
void levelComplete(const char* caller);
// `why` is the failure dialog's short line ("Hit by a laser!").
void levelFail(const char* caller, const std::string& why);
void showInstructionBar(const char* caller);  // i_Button_Pressed
// Starts the meow player's PlayMeowSound: the cat meows 3 seconds later.
void startMeow(const char* caller);
// Shows the instruction bar, then starts the meow.
void barAndMeow(const char* caller);

// The registered instance of a level handler or other single behaviour, or null after a log line.
template <class H>
H* instanceOf(const char* caller, const char* typeName) {
  if (H* h = H::instance.get()) return h;
  logMissing(caller, std::string(typeName) + ".instance", "its steps");
  return nullptr;
}

}  // namespace levels
