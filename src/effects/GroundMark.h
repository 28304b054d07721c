#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/world/CollisionLayers.h"

// Lays its object flat on the ground straight below its parent, turned with the parent's
// heading: a character's contact shadow, a drone's detection spot. Its renderer is hidden while
// no ground lies within `reach` below, so a mark never hangs in the air over a drop.
class GroundMark : public engine::Behaviour {
 public:
  engine::LayerMask groundLayers;  // the layers it lies on; the parent's own body must not be one
  float reach = 30;                // m below the parent searched for ground
  float lift = 0.02f;              // m above the ground, so the mark is not lost in it

  void onLateFrame() override;  // after everything moved this frame

  static void describe(engine::TypeInfo<GroundMark>& t) {
    t.field("groundLayers", &GroundMark::groundLayers).field("reach", &GroundMark::reach).field("lift", &GroundMark::lift);
  }

 private:
  static constexpr float kRise = 0.5f;
  bool loggedNoParent_ = false;
};
