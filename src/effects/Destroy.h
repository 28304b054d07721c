#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"

// Removes its own object 2 s (game time) after it starts, through the scheduled call "Dest".
class Destroy : public engine::Behaviour {
 public:
  static constexpr double kLifetime = 2;

  void onStart() override { invoke("Dest", kLifetime); }
  void Dest() { object().destroy(); }

  static void describe(engine::TypeInfo<Destroy>& t) { t.op("Dest", &Destroy::Dest); }
};
