#pragma once
#include "levels/Level.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

// The handler of the three tutorial levels: writes the tutorial's objective and hides or
// animates the jump button (only the second tutorial needs it, and it grows in after 2 s).
class LevelHandler : public engine::Behaviour {
 public:
  Level levelnumber = Level::Tutorial1;
  engine::Ref<engine::SceneObject> JumpButton;
  static inline engine::Ref<LevelHandler> instance;

  void onStart() override;
  engine::Sequence Delay();

  static void describe(engine::TypeInfo<LevelHandler>& t) {
    t.field("levelnumber", &LevelHandler::levelnumber).field("JumpButton", &LevelHandler::JumpButton);
  }
};
