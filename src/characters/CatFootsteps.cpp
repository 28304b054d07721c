/*
 * Turns the locomotion's state into sounds each frame: a jump is the change from the grounded flag
 * of the previous frame, and paw sounds come from distance summed in walked_.
 */
#include "characters/CatFootsteps.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

void CatFootsteps::onStart() {
  locomotion_ = object().getComponent<engine::CatLocomotion>();
  if (!locomotion_) engine::logWarning("CatFootsteps on " + object().path() + ": no CatLocomotion on its object, no steps heard");
}

void CatFootsteps::onFrame() {
  const auto* move = locomotion_.get();
  if (!move || !move->enabled()) return;
  const bool grounded = move->grounded();
  if (wasGrounded_ && !grounded && move->velocity().y > 0.5f) {
    if (auto* s = JumpSound.get()) s->Play();
  }
  wasGrounded_ = grounded;
  if (!grounded || move->horizontalSpeed() < minSpeed) {
    // The first paw lands half a step after the cat sets off.
    walked_ = stepLength * 0.5f;
    return;
  }
  walked_ += move->horizontalSpeed() * float(engine().time().deltaTime());
  // The surplus carries over: at 0.47 m with a 0.45 m step, 0.02 m counts towards the next paw.
  // One frame plays at most one paw sound.
  if (walked_ >= stepLength) {
    walked_ -= stepLength;
    if (auto* s = Footstep.get()) s->Play();
  }
}
