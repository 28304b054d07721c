/*
 * Puts a level's objective and cutscene line on screen, taking both from the LevelTexts component
 * on the handler's own object.
 */
#include "levels/LevelTexts.h"

#include "base/SceneGuards.h"
#include "gameplay/ControllerCalls.h"
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/InputPrompt.h"

namespace levels {

namespace {
// Looks the component up on each call. When it is absent, the caller's name and the text it wanted
// are logged and null comes back, so the writers write nothing.
const LevelTexts* textsOf(engine::Behaviour& handler, const char* caller, const char* what) {
  const auto* t = handler.object().getComponent<LevelTexts>();
  if (!t) base::logMissing(caller, "LevelTexts", what);
  return t;
}
}  // namespace

void writeObjective(engine::Behaviour& handler, const char* caller) {
  const LevelTexts* t = textsOf(handler, caller, "objective");
  if (t && t->hasObjective)
    gameplay::setObjective(engine::DevicePrompt{t->Touch, t->Mouse, t->Keyboard, t->Gamepad}, caller);
}

void writeCutsceneLine(engine::Behaviour& handler, const char* caller) {
  const LevelTexts* t = textsOf(handler, caller, "cutscene line");
  if (t && t->hasCutsceneLine) gameplay::setCutsceneInstruction(t->cutsceneLine, caller);
}

}  // namespace levels
