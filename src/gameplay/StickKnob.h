#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

// The knob of the on-screen stick follows the stick the cat obeys, whatever moves it (a
// finger, the keys or a gamepad), so a player on a keyboard sees what the stick stands for.
class StickKnob : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> Knob;
  float Range = 90;  // reference pixels from the rest position at full tilt

  void onStart() override;
  void onFrame() override;

  static void describe(engine::TypeInfo<StickKnob>& t);

 private:
  engine::Vec2 rest_{0};
};
