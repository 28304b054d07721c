#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

// A triangle-wave pulse on whatever its object carries: sprite and text colours, a fixed
// red-to-yellow mesh colour, a light's intensity and a canvas group's opacity, all in step.
class flasher : public engine::Behaviour {
 public:
  float speed = 1;  // the wave's argument per second of game time (period 2 / speed)
  engine::Color col1{1, 1, 1, 1};
  engine::Color col2{1, 1, 1, 1};

  void onFrame() override;

  static void describe(engine::TypeInfo<flasher>& t);
};
