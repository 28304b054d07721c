#pragma once
// Walks a fixed route of waypoints over the navigation mesh and stops at its end. The guide
// robot and the practice robot share the rule and differ only in their constants.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/world/NavAgent.h"

class RouteWalker : public engine::Behaviour {
 public:
  engine::Ref<engine::NavAgent> AgentRobo;
  std::vector<engine::Ref<engine::SceneObject>> Waypoints;
  engine::Ref<engine::SceneObject> TargetWaypoint;
  int TargetWayPointIndex = 0;
  float minDistance = 0.1f;  // kept for the scenes; the advance uses the arrival radius
  int LastWayPointIndex = 0;
  float MovementSpeed = 2;  // kept for the scenes; the agent's own speed moves the walker
  bool Reached = false;

  void onStart() override;
  void onFrame() override;
  void CheckDistanceToWayPoint(float currentDistance);
  void UpdateTargetWayPoint();

  // The route ends at index 14 whatever the list's size: an index the list lacks is no waypoint.
  static constexpr int kEndIndex = 14;

 protected:
  RouteWalker(const char* who, float arrivalRadius, int lastAdvanceIndex)
      : who_(who), radius_(arrivalRadius), lastAdvance_(lastAdvanceIndex) {}

  template <class T>
  static void describeRoute(engine::TypeInfo<T>& t) {
    t.field("AgentRobo", &T::AgentRobo)
        .field("Waypoints", &T::Waypoints)
        .field("TargetWaypoint", &T::TargetWaypoint)
        .field("TargetWayPointIndex", &T::TargetWayPointIndex)
        .field("minDistance", &T::minDistance)
        .field("LastWayPointIndex", &T::LastWayPointIndex)
        .field("MovementSpeed", &T::MovementSpeed)
        .field("Reached", &T::Reached);
  }

 private:
  engine::SceneObject* waypoint(int index) const;
  void headFor(int index);

  const char* who_;
  float radius_;
  int lastAdvance_;
  bool loggedNoAgent_ = false;
  bool loggedNoTarget_ = false;
};
