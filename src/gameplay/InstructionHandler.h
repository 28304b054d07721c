#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"

// Scene events that change the controller's cutscene instruction line.
class InstructionHandler : public engine::Behaviour {
 public:
  void ReachingDestinationL5();
  static void describe(engine::TypeInfo<InstructionHandler>& t);
};
