#pragma once
// The decision and steering steps shared by the patrol drone and the waypoint drone.
#include "platform/core/Math.h"

namespace engine {
class Random;
}

namespace drones {

// Smooths `moveDirection` towards the target (state 0) or zeroes it (state 1, hover); any other
// state leaves it as it was.
void steer(engine::Vec3& moveDirection, int state, const engine::Vec3& from, const engine::Vec3& target, float slip,
           float dt);

// A new think interval and state.
void redraw(engine::Random& random, float delayMin, float delayMax, float& timethink, int& state);

}  // namespace drones
