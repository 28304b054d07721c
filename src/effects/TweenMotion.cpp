#include "effects/TweenMotion.h"

#include "platform/core/Engine.h"
#include "platform/tween/TweenSystem.h"

void TweenMotion::onStart() {
  // Each loop restarts from the scale at this moment.
  engine::Tweens::of(engine()).punchScale(&object(), 0.25f * object().localScale(), 2.0f, 2, 0.75f, -1);
}
