#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"

// Level 1: fog, then the objective bar and a meow.
class ObjectHandlingL1 : public engine::Behaviour {
 public:
  void onStart() override;
  static void describe(engine::TypeInfo<ObjectHandlingL1>&) {}
};
