#pragma once
// Hooks attached to states of animator controllers (by these type names in the controller
// files): a random idle pick, and a sound on entering a state.
#include "platform/animation/StateMachineHook.h"

namespace engine {
class Animator;
}

// Entering the state picks a random idle (0..3) and resets "State"; leaving resets "State".
class stateMachine : public engine::StateMachineHook {
 public:
  void onStateEnter(engine::Animator& animator) override;
  void onStateExit(engine::Animator& animator) override;
};

// Entering the state plays the animated object's audio source from the start; entering the
// sub-state machine picks a random idle, with its debug lines.
class stateMachineBehavior : public engine::StateMachineHook {
 public:
  void onStateEnter(engine::Animator& animator) override;
  void onStateMachineEnter(engine::Animator& animator) override;
};
