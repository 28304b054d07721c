#pragma once
// The texts a level's handler writes when it starts, from the level's own file: the level list
// puts them on the level's root beside the handler.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace engine {
class Behaviour;
}

class LevelTexts : public engine::Component {
 public:
  bool hasObjective = false;
  // The objective in each device's words; an empty one is the touch words.
  std::string Touch, Mouse, Keyboard, Gamepad;
  bool hasCutsceneLine = false;
  std::string cutsceneLine;

  static void describe(engine::TypeInfo<LevelTexts>& t) {
    t.field("hasObjective", &LevelTexts::hasObjective)
        .field("Touch", &LevelTexts::Touch)
        .field("Mouse", &LevelTexts::Mouse)
        .field("Keyboard", &LevelTexts::Keyboard)
        .field("Gamepad", &LevelTexts::Gamepad)
        .field("hasCutsceneLine", &LevelTexts::hasCutsceneLine)
        .field("cutsceneLine", &LevelTexts::cutsceneLine);
  }
};

namespace levels {
// The level's objective into Gameplay_Instruction_Text, from the texts on the handler's object;
// nothing when the level has none.
void writeObjective(engine::Behaviour& handler, const char* caller);
// Its cutscene line into CutScene_Instruction_Text, the same way.
void writeCutsceneLine(engine::Behaviour& handler, const char* caller);
}  // namespace levels
