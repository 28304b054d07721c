#pragma once
// Level and character scripts reach the gameplay controller through these: each logs one line
// naming its caller and does nothing when there is no controller.
#include <string>

namespace engine {
struct DevicePrompt;
}
class gameManager;

namespace gameplay {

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

}  // namespace gameplay
