#include "effects/AnimationScript.h"

#include "platform/core/Engine.h"

void AnimationScript::onPhysicsStep() {
  if (!isAnimated) return;
  const float t = engine().time().deltaTime();
  if (isRotating) object().rotate(rotationAngle * rotationSpeed * t, false);
  if (isFloating) {
    floatTimer += t;
    // Per step, not scaled by t: the distance depends on the step rate.
    object().translate(engine::Vec3(0, floatSpeed, 0), false);
    if (floatTimer >= floatRate) {
      floatTimer = 0;
      // Only the flip to "down" reverses the motion, so the phases run up, down, down, up:
      // the object swings between one phase's distance above and below where it started.
      if (goingUp) floatSpeed = -floatSpeed;
      goingUp = !goingUp;
    }
  }
  if (isScaling) {
    scaleTimer += t;
    const engine::Vec3 goal = scalingUp ? endScale : startScale;
    object().setLocalScale(glm::mix(object().localScale(), goal, engine::clamp01(scaleSpeed * t)));
    if (scaleTimer >= scaleRate) {
      scaleTimer = 0;
      scalingUp = !scalingUp;
    }
  }
}

void AnimationScript::describe(engine::TypeInfo<AnimationScript>& t) {
  t.field("isAnimated", &AnimationScript::isAnimated)
      .field("isRotating", &AnimationScript::isRotating)
      .field("isFloating", &AnimationScript::isFloating)
      .field("isScaling", &AnimationScript::isScaling)
      .field("rotationAngle", &AnimationScript::rotationAngle)
      .field("rotationSpeed", &AnimationScript::rotationSpeed)
      .field("floatSpeed", &AnimationScript::floatSpeed)
      .field("floatRate", &AnimationScript::floatRate)
      .field("startScale", &AnimationScript::startScale)
      .field("endScale", &AnimationScript::endScale)
      .field("scaleSpeed", &AnimationScript::scaleSpeed)
      .field("scaleRate", &AnimationScript::scaleRate);
}
