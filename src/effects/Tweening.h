#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// Swings its object's local rotation out to SecondPosition and, 3 s after arriving, back to
// FistPosition, every 6 s (first at 1 s). StopMove ends it for good.
class Tweening : public engine::Behaviour {
 public:
  static constexpr float kSwingSeconds = 2;
  static constexpr double kPauseSeconds = 3;
  engine::Ref<engine::SceneObject> MovingObj;  // its own object, from the start
  engine::Vec3 FistPosition{0};                // Euler degrees
  engine::Vec3 SecondPosition{0};              // Euler degrees

  void onStart() override;

  void GoToSecondPos();
  void GoToFirstPos();
  void StopMove();

  static void describe(engine::TypeInfo<Tweening>& t);

 private:
  void swing(const engine::Vec3& to, bool thenReturn);
  bool IsTweeining = false;  // a swing is running
  bool IsKill = false;       // stopped for good
};
