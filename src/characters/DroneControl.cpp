/*
 * Moves a drone along Waypoints by index. Each frame first tests arrival at TargetWaypoint, which
 * may advance the index, then takes a step towards the waypoint of the index as it now stands.
 * Once the index passes the last one that may advance, Reached is set.
 */
#include "characters/DroneControl.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "base/SceneGuards.h"
#include "characters/DroneSteering.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

// Null for an index outside the route, so a route shorter than the fixed end index is never read
// past its end.
engine::SceneObject* DroneControl::waypoint(int index) const {
  if (index < 0 || index >= int(Waypoints.size())) return nullptr;
  return Waypoints[std::size_t(index)].get();
}

void DroneControl::onStart() {
  // A waypoint at the starting index replaces the TargetWaypoint set in the scene; without one the
  // scene's value stays.
  if (auto* wp = waypoint(TargetWayPointIndex)) {
    TargetWaypoint = wp;
    targetPosition = wp->position();
  }
  engine::logInfo(std::to_string(TargetWayPointIndex));
  characterController = object().getComponent<engine::CharacterBody>();
}

void DroneControl::onFrame() {
  auto* target = TargetWaypoint.get();
  if (!target) return base::logMissingOnce(loggedNoTarget_, "DroneControl", "TargetWaypoint", "flying");
  // Runs before the goal is chosen, so a drone arriving at waypoint 0 already heads for waypoint 1
  // in this frame.
  CheckDistanceToWayPoint(glm::distance(object().position(), target->position()));

  const float dt = engine().time().deltaTime();
  if (timethink <= 0)
    drones::redraw(engine().random(), AiDelayMin, AiDelayMax, timethink, state);
  else
    timethink -= dt;
  drones::steer(moveDirection, state, object().position(), targetPosition, Slip, dt);

  // Straight at the waypoint of the current index at Speed, never past it, so the drone comes
  // within the arrival radius of each one.
  auto* goal = waypoint(TargetWayPointIndex);
  // No waypoint at the index: keep to the target this frame began with.
  if (!goal) goal = target;
  const engine::Vec3 to = goal->position() - object().position();
  const float d = glm::length(to);
  // Already on the goal; dividing by d would give no usable direction.
  if (d <= 0.00001f) return;
  // At speed 3 and a 0.02 s frame the step is 0.06 m, but only 0.04 m when that is all that
  // remains.
  const engine::Vec3 step = to / d * std::min(d, Speed * dt);
  if (auto* body = characterController.get())
    body->move(step);
  else
    object().translate(step, /*inWorld*/ true);
}

void DroneControl::CheckDistanceToWayPoint(float currentDistance) {
  // Arrival at index 13 still advances, to 14; from then on only the other branch runs.
  if (currentDistance <= kArrivalRadius && TargetWayPointIndex <= kLastAdvanceIndex) {
    engine::logInfo("Distance is greater");
    ++TargetWayPointIndex;
    engine::logInfo(std::to_string(TargetWayPointIndex));
    UpdateTargetWayPoint();
  } else if (TargetWayPointIndex > kLastAdvanceIndex) {
    Reached = true;
    engine::logInfo(std::string("Reached:") + (Reached ? "true" : "false"));
  }
}

void DroneControl::UpdateTargetWayPoint() {
  if (TargetWayPointIndex < kEndIndex) {
    if (Reached) return;
    if (auto* wp = waypoint(TargetWayPointIndex)) TargetWaypoint = wp;
    engine::logInfo("Less Than 13:" + std::to_string(TargetWayPointIndex));
  } else {
    Reached = true;
    engine::logInfo("Greater Than 13:" + std::to_string(TargetWayPointIndex));
  }
}
