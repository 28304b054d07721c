/*
 * Animator callbacks that write the "idle" and "State" integers or start a sound. The hooks hold
 * no data of their own; what they change lives in the animator or the audio source.
 */
#include "effects/AnimationStateHooks.h"

#include <string>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {
constexpr int kIdleVariants = 4;  // "idle" takes 0..3
}

void stateMachine::onStateEnter(engine::Animator& animator) {
  animator.setInteger("idle", animator.engine().random().range(0, kIdleVariants));
  animator.setInteger("State", 0);
}

void stateMachine::onStateExit(engine::Animator& animator) { animator.setInteger("State", 0); }

// A missing audio source is reported on every entry, not just the first.
void stateMachineBehavior::onStateEnter(engine::Animator& animator) {
  if (auto* s = animator.object().getComponent<engine::AudioSource>())
    s->Play();
  else
    engine::logWarning("stateMachineBehavior on " + animator.object().path() + ": no audio source to play");
}

// Draws once and keeps the value in r, so both log lines show the number that "idle" receives.
void stateMachineBehavior::onStateMachineEnter(engine::Animator& animator) {
  engine::logInfo("a ja");
  const int r = animator.engine().random().range(0, kIdleVariants);
  engine::logInfo("random value" + std::to_string(r));
  animator.setInteger("idle", r);
  animator.setInteger("State", 0);
  engine::logInfo("random value1" + std::to_string(r));
}
