#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"

// An endless pulse of its object's scale: a punch of a quarter of its size every 2 s.
class TweenMotion : public engine::Behaviour {
 public:
  void onStart() override;
  static void describe(engine::TypeInfo<TweenMotion>&) {}
};
