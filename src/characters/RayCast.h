#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Widgets.h"

// Colours the crosshair red while a short ray from its object points at a drone (layer 13 or
// tag "Drone"), white at anything else; a ray that hits nothing keeps the colour.
class RayCast : public engine::Behaviour {
 public:
  static constexpr int kDroneLayer = 13;

  float Range = 2;
  engine::Ref<engine::Image> CrossHair;

  void onPhysicsStep() override;
  static void describe(engine::TypeInfo<RayCast>& t) { t.field("Range", &RayCast::Range).field("CrossHair", &RayCast::CrossHair); }

 private:
  bool loggedNoCrossHair_ = false;
};
