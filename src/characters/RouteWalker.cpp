#include "characters/RouteWalker.h"

#include <glm/geometric.hpp>

#include "base/SceneGuards.h"
#include "platform/core/Log.h"

engine::SceneObject* RouteWalker::waypoint(int index) const {
  if (index < 0 || index >= int(Waypoints.size())) return nullptr;
  return Waypoints[std::size_t(index)].get();
}

void RouteWalker::headFor(int index) {
  auto* wp = waypoint(index);
  if (!wp) return;  // past the list: the agent keeps its last destination
  if (auto* agent = AgentRobo.get())
    agent->setDestination(wp->position());
  else
    base::logMissingOnce(loggedNoAgent_, who_, "AgentRobo (a NavAgent on its object)", "walking");
}

void RouteWalker::onStart() {
  AgentRobo = object().getComponent<engine::NavAgent>();
  LastWayPointIndex = int(Waypoints.size()) - 1;
  if (auto* wp = waypoint(TargetWayPointIndex)) TargetWaypoint = wp;
  engine::logInfo(std::to_string(TargetWayPointIndex));
}

void RouteWalker::onFrame() {
  headFor(TargetWayPointIndex);  // every frame, so an advance takes effect on the next one
  auto* target = TargetWaypoint.get();
  if (!target) return base::logMissingOnce(loggedNoTarget_, who_, "TargetWaypoint", "the advance");
  // Measured in the ground plane: the agent stands on the navigation mesh, which lies up to a
  // cell height above the ground the waypoints are placed on.
  const engine::Vec3 d = object().position() - target->position();
  CheckDistanceToWayPoint(glm::length(glm::vec2(d.x, d.z)));
}

void RouteWalker::CheckDistanceToWayPoint(float currentDistance) {
  if (currentDistance <= radius_ && TargetWayPointIndex <= lastAdvance_) {
    ++TargetWayPointIndex;
    engine::logInfo(std::to_string(TargetWayPointIndex));
    UpdateTargetWayPoint();
  } else if (TargetWayPointIndex > lastAdvance_) {
    Reached = true;
    engine::logInfo(std::string("Reached:") + (Reached ? "true" : "false"));
  }
}

void RouteWalker::UpdateTargetWayPoint() {
  if (TargetWayPointIndex < kEndIndex) {
    if (Reached) return;
    if (auto* wp = waypoint(TargetWayPointIndex)) TargetWaypoint = wp;
    engine::logInfo("Less Than 13:" + std::to_string(TargetWayPointIndex));
  } else {
    Reached = true;
    headFor(kEndIndex - 1);  // park on the 14th waypoint
    engine::logInfo("Greater Than 13:" + std::to_string(TargetWayPointIndex));
  }
}
