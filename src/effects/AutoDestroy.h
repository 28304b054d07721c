#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/core/Sequence.h"

// Removes its own object 3 s (game time) after it starts.
class AutoDestroy : public engine::Behaviour {
 public:
  static constexpr double kLifetime = 3;

  void onStart() override { startSequence(Run()); }
  void DestroyNow() { object().destroy(); }

  static void describe(engine::TypeInfo<AutoDestroy>& t) { t.op("DestroyNow", &AutoDestroy::DestroyNow); }

 private:
  engine::Sequence Run();
};
