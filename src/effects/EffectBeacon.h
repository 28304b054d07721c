#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"

// A goal's pillar of light, on a child of the goal's particle marker: drawn while the marker
// emits, so it goes out with the marker when the goal is reached.
class EffectBeacon : public engine::Behaviour {
 public:
  void onLateFrame() override;
  static void describe(engine::TypeInfo<EffectBeacon>&) {}
};
