#pragma once
// A hook for a state of an animator controller (by this type name in the controller file): the
// animated object's flasher runs while the state plays, so a plain animator state can make a
// text or a picture pulse. Leaving the state stops it at its first colour.
#include "platform/animation/StateMachineHook.h"

namespace engine {
class Animator;
}

class FlashWhileInState : public engine::StateMachineHook {
 public:
  void onStateEnter(engine::Animator& animator) override;
  void onStateExit(engine::Animator& animator) override;
};
