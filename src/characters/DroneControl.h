/*
 * Declares the route drone's scene settings, its progress along the route and the fixed limits of
 * that progress. The index picks the waypoint to fly to, TargetWaypoint is the one arrival is
 * measured against, and the two are brought together on each normal advance.
 */
#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/world/CharacterBody.h"

// The waypoint drone: follows a route of waypoints with the route walkers' advance rule
// (arrival within 0.3 m, up to index 14), flying straight at the current waypoint.
class DroneControl : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SceneObject>> Waypoints;
  // Must be set, by the scene or by onStart from Waypoints, or onFrame logs once and does nothing.
  engine::Ref<engine::SceneObject> TargetWaypoint;
  // Zero-based index into Waypoints; the scene may start the drone partway along the route.
  int TargetWayPointIndex = 0;
  float minDistance = 0.1f;
  int LastWayPointIndex = 0;
  float MovementSpeed = 2;
  // Set at the end of the route. While true, UpdateTargetWayPoint no longer changes
  // TargetWaypoint.
  bool Reached = false;
  float Slip = 10;
  engine::Vec3 moveDirection{0};
  engine::Ref<engine::SceneObject> CurrentDestination;
  // Metres per second of the straight flight to the waypoint.
  float Speed = 3;
  float AiDelayMax = 10;
  float AiDelayMin = 1;
  engine::Vec3 targetPosition{0};
  float minPositionX = 200, maxPostionX = 200;
  float minPositionY = 30, maxPostionY = 100;
  float minPositionZ = 200, maxPositionZ = 200;
  int state = 0;
  // Seconds until the next redraw; starting at 0 makes the first flying frame draw at once.
  float timethink = 0;
  // Found in onStart; without one the drone's object is translated directly.
  engine::Ref<engine::CharacterBody> characterController;

  static constexpr float kArrivalRadius = 0.3f;
  // The highest index from which an arrival still advances.
  static constexpr int kLastAdvanceIndex = 13;
  // One above kLastAdvanceIndex, so the advance from 13 to 14 is the one that sets Reached.
  static constexpr int kEndIndex = 14;

  void onStart() override;
  void onFrame() override;
  void CheckDistanceToWayPoint(float currentDistance);
  void UpdateTargetWayPoint();

  static void describe(engine::TypeInfo<DroneControl>& t) {
    t.field("Waypoints", &DroneControl::Waypoints)
        .field("TargetWaypoint", &DroneControl::TargetWaypoint)
        .field("TargetWayPointIndex", &DroneControl::TargetWayPointIndex)
        .field("minDistance", &DroneControl::minDistance)
        .field("LastWayPointIndex", &DroneControl::LastWayPointIndex)
        .field("MovementSpeed", &DroneControl::MovementSpeed)
        .field("Reached", &DroneControl::Reached)
        .field("Slip", &DroneControl::Slip)
        .field("CurrentDestination", &DroneControl::CurrentDestination)
        .field("Speed", &DroneControl::Speed)
        .field("AiDelayMax", &DroneControl::AiDelayMax)
        .field("AiDelayMin", &DroneControl::AiDelayMin)
        .field("targetPosition", &DroneControl::targetPosition)
        .field("minPositionX", &DroneControl::minPositionX)
        .field("maxPostionX", &DroneControl::maxPostionX)
        .field("minPositionY", &DroneControl::minPositionY)
        .field("maxPostionY", &DroneControl::maxPostionY)
        .field("minPositionZ", &DroneControl::minPositionZ)
        .field("maxPositionZ", &DroneControl::maxPositionZ);
  }

 private:
  engine::SceneObject* waypoint(int index) const;
  bool loggedNoTarget_ = false;
};
