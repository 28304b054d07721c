/*
 * Each frame settles the current waypoint, moves on to the next if within Stop, turns to face it,
 * then steps along the new forward direction.
 */
#include "characters/WayPoints.h"

#include <glm/geometric.hpp>

#include "base/SceneGuards.h"
#include "platform/core/Engine.h"

void WayPoints::onFrame() {
  const int count = int(wayPoints.size());
  if (wayPointIndex < 0 || wayPointIndex >= count) wayPointIndex = 0;
  auto* current = count > 0 ? wayPoints[std::size_t(wayPointIndex)].get() : nullptr;
  if (!current) return base::logMissingOnce(loggedMissing_, "WayPoints", "wayPoints entry", "flying");
  auto& self = object();
  if (glm::distance(self.position(), current->position()) < Stop) {
    // With 3 entries the index runs 0, 1, 2, 0.
    wayPointIndex = wayPointIndex + 1 < count ? wayPointIndex + 1 : 0;
    if (auto* next = wayPoints[std::size_t(wayPointIndex)].get()) current = next;
  }
  const engine::Vec3 toTarget = current->position() - self.position();
  // Within about a millionth of a metre there is no usable direction, so the old heading stays.
  if (glm::dot(toTarget, toTarget) > 1e-12f) self.lookAt(current->position(), engine::Vec3(0, 1, 0));
  self.translate(self.forward() * (float(speed) * engine().time().deltaTime()), /*inWorld*/ true);
}
