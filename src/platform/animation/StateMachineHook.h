#pragma once

namespace engine {

class Animator;

// Game code attached to a state of an animator controller: told when its state is entered or
// left, and when the animator's state machine is first entered. One instance per animator and
// state, made from the type name written in the controller file.
class StateMachineHook {
 public:
  virtual ~StateMachineHook() = default;
  virtual void onStateEnter(Animator& animator) {}
  virtual void onStateExit(Animator& animator) {}
  virtual void onStateMachineEnter(Animator& animator) {}
};

}  // namespace engine
