#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"

// Repeats the sound of its own audio source: first 5 s after it starts, then every 15 s.
class Invoke : public engine::Behaviour {
 public:
  static constexpr double kFirst = 5, kInterval = 15;

  void onStart() override { invokeRepeating("Sound", kFirst, kInterval); }
  void Sound();

  static void describe(engine::TypeInfo<Invoke>& t) { t.op("Sound", &Invoke::Sound); }
};
