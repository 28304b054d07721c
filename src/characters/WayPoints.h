#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

// Flies straight round a closed loop of waypoints: no mesh, no collision, no gravity. It turns
// at once, so `rotationSpeed` does not change the motion; with `Stop` 0 it never advances.
class WayPoints : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SceneObject>> wayPoints;
  engine::Ref<engine::SceneObject> thisTransform;
  float Stop = 0;  // arrival radius
  int wayPointIndex = 0;
  float rotationSpeed = 0;
  int speed = 10;  // m/s

  void onStart() override { thisTransform = &object(); }
  void onFrame() override;

  static void describe(engine::TypeInfo<WayPoints>& t) {
    t.field("wayPoints", &WayPoints::wayPoints)
        .field("Stop", &WayPoints::Stop)
        .field("wayPointIndex", &WayPoints::wayPointIndex)
        .field("rotationSpeed", &WayPoints::rotationSpeed)
        .field("speed", &WayPoints::speed);
  }

 private:
  bool loggedMissing_ = false;
};
