/*
 * Holds no state of its own: both steps write their results into the calling drone's fields.
 */
#include "characters/DroneSteering.h"

#include <glm/geometric.hpp>

#include "platform/core/Random.h"

namespace drones {

void steer(engine::Vec3& moveDirection, int state, const engine::Vec3& from, const engine::Vec3& target, float slip,
           float dt) {
  if (state == 0) {
    const engine::Vec3 to = target - from;
    const float d = glm::length(to);
    const engine::Vec3 desired = d <= 0.00001f ? engine::Vec3(0) : to / d;
    // Closes a share of the gap: slip 10 at 0.02 s covers 20%. The clamp stops a long frame from
    // overshooting.
    moveDirection += (desired - moveDirection) * engine::clamp01(dt * slip);
  } else if (state == 1) {
    moveDirection = engine::Vec3(0);
  }
}

void redraw(engine::Random& random, float delayMin, float delayMax, float& timethink, int& state) {
  timethink = random.range(delayMin, delayMax);
  // The upper bound is excluded, giving 0 or 1.
  state = random.range(0, 2);
}

}  // namespace drones
