#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

// The revive popup's 10-second countdown, in physics steps; at 0 it hides itself and fails
// the level.
class ReviveTimer : public engine::Behaviour {
 public:
  float ReviveTime = 10;  // seconds left; reset each time the object is shown
  engine::Ref<engine::Text> ReviveTimeTxt;
  bool LevelFail = false;    // the countdown reached 0
  bool LevelFailed = false;  // the failure was reported

  void onEnable() override;
  void onPhysicsStep() override;

  static void describe(engine::TypeInfo<ReviveTimer>& t);
};
