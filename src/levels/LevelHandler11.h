#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"

// Level 11: fog, the bar and a meow; sign boards lead to a marker.
class LevelHandler11 : public engine::Behaviour {
 public:
  void onStart() override;
  static void describe(engine::TypeInfo<LevelHandler11>&) {}
};
