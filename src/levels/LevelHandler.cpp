#include "levels/LevelHandler.h"

#include "base/SceneGuards.h"
#include "gameplay/ControllerCalls.h"
#include "levels/SceneSwitches.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/InputPrompt.h"

namespace {
void scaleJumpButton(LevelHandler& h, float to, float seconds) {
  auto* button = h.JumpButton.get();
  if (!button) return base::logMissing("LevelHandler", "JumpButton", "scale tween");
  engine::Tweens::of(h.engine()).tweenScale(button, engine::Vec3(to), seconds, engine::Ease::OutBounce);
}
}  // namespace

void LevelHandler::onStart() {
  instance = this;
  switch (levelnumber) {
    case Level::Tutorial3:
      gameplay::setObjective("Walk on pipe to cross the gap", "LevelHandler");
      base::off(JumpButton, "LevelHandler", "JumpButton");
      break;
    case Level::Tutorial2:
      gameplay::setObjective(engine::DevicePrompt{.Touch = "Climb Obstacles by jumping",
                            .Mouse = "Climb Obstacles by jumping: press Space",
                            .Keyboard = "Climb Obstacles by jumping: press Space",
                            .Gamepad = "Climb Obstacles by jumping: press A"},
                           "LevelHandler");
      scaleJumpButton(*this, 0.0f, 0.1f);
      startSequence(Delay());
      break;
    case Level::Tutorial1:
      gameplay::setObjective(engine::DevicePrompt{.Touch = "Reach the destination using joystick",
                            .Mouse = "Reach the destination: move with W A S D or the arrow keys",
                            .Keyboard = "Reach the destination: move with W A S D or the arrow keys",
                            .Gamepad = "Reach the destination: move with the left stick"},
                           "LevelHandler");
      base::off(JumpButton, "LevelHandler", "JumpButton");
      break;
    default:
      break;  // an unknown tutorial: no text, the button as authored
  }
  levels::barAndMeow("LevelHandler");
}

engine::Sequence LevelHandler::Delay() {
  co_await engine::wait(2.0);
  scaleJumpButton(*this, 0.75f, 1.0f);
}
