#pragma once
#include "platform/core/Math.h"

namespace engine {

class Engine;
class FreeLookRig;

// Where a follow camera rig puts its camera: on a sphere of `distance` around the target,
// `yaw` degrees round the up axis from behind it (-z), `pitch` degrees above the horizon
// (clamped to the rig's limits). Lock-to-target turns the orbit with the target's heading
// (its turn about the up axis only, so a tumbling target does not roll the camera); world
// space keeps the world's axes.
Vec3 rigCameraPosition(const FreeLookRig& rig, const Vec3& targetPosition, const Quat& targetRotation);

// Moves the rig's object onto its orbit, facing the target (after the frame's behaviours,
// before drawing), drawn in in front of any wall between the two. A rig without a target
// stays where it is.
void placeRig(FreeLookRig& rig);
void placeRigs(Engine& engine);

}  // namespace engine
