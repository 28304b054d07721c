#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"

// Sets the game's time scale when it starts; it stays so until something else sets it.
class AutoTimeScale : public engine::Behaviour {
 public:
  float TimeScale = 1;

  void onStart() override;

  static void describe(engine::TypeInfo<AutoTimeScale>& t) { t.field("TimeScale", &AutoTimeScale::TimeScale); }
};
