#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/desktop/MeshData.h"

namespace engine {

// The bone palette of a pose: for each bone, the matrix that takes a rest-pose vertex (mesh
// space) to its posed place. Each bone turns by `turns[clipBone[i]]` about its head (the rest
// pose where clipBone is -1 or past the pose) and carries its children; the root is raised by
// `lift`. Written to out[0 .. bones.size()).
void skinPalette(const std::vector<MeshBone>& bones, const std::vector<int>& clipBone, const std::vector<Quat>& turns, float lift,
                 Mat4* out);

}  // namespace engine
