#pragma once
#include <string>
#include <vector>

#include "platform/animation/AnimatorMotion.h"
#include "platform/animation/SkinClips.h"

namespace engine {

// The pose a skinned mesh shows, in the library's bone order. A state with a clip of its own
// name (other than Idle, Walk and Run) plays it by the state's time; otherwise the pose follows
// the motion: idle and the gaits blended by speed, each gait by the distance walked (its
// stride scaled by `scale`, the object's size against the mesh's), Jump while off the ground
// and Land for its length after a fall or jump.
void sampleSkinPose(const SkinClipLibrary& lib, const std::string& state, float stateTime, const AnimatorMotion& motion, float scale,
                    std::vector<Quat>& rotations, float& lift);

}  // namespace engine
