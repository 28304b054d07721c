#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// Shows a hazard's pattern (stripes on a drone's alarm spot, dashes along a laser beam) while
// the player has asked for hazard shapes, so a hazard never depends on its colour alone.
class HazardPattern : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> Pattern;

  void onEnable() override;
  void onFrame() override;

  static void describe(engine::TypeInfo<HazardPattern>& t);

 private:
  void apply();
};
