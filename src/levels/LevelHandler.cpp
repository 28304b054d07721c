/*
 * Prepares a tutorial as it starts: publishes the instance, writes the objective and treats the
 * jump button according to levelnumber. Tutorials 1 and 3 switch the button off, while tutorial 2
 * shrinks it and lets a sequence grow it back. The bar and meow follow in every case.
 */
#include "levels/LevelHandler.h"

#include "base/SceneGuards.h"
#include "levels/LevelTexts.h"
#include "levels/SceneSwitches.h"
#include "platform/tween/TweenSystem.h"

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
      levels::writeObjective(*this, "LevelHandler");
      base::off(JumpButton, "LevelHandler", "JumpButton");
      break;
    case Level::Tutorial2:
      levels::writeObjective(*this, "LevelHandler");
      scaleJumpButton(*this, 0.0f, 0.1f);
      startSequence(Delay());
      break;
    case Level::Tutorial1:
      levels::writeObjective(*this, "LevelHandler");
      base::off(JumpButton, "LevelHandler", "JumpButton");
      break;
    default:
      break;  // an unknown tutorial: no text, the button as authored
  }
  levels::barAndMeow("LevelHandler");
}

engine::Sequence LevelHandler::Delay() {
  co_await engine::wait(2.0);
  // The shrink takes 0.1 s and this begins after 2 s, so the two tweens do not overlap; full size
  // here is 0.75.
  scaleJumpButton(*this, 0.75f, 1.0f);
}
