#pragma once
// Small navigation fixtures built in code: flat floors and boxes.
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/navigation/NavMeshInput.h"

namespace engine::navtest {

// A flat rectangle at height y, wound so its normal points up.
inline void addFloor(NavMeshInput& in, float x0, float z0, float x1, float z1, float y = 0.0f,
                     std::uint8_t area = 0) {
    const int base = static_cast<int>(in.vertices.size());
    in.vertices.insert(in.vertices.end(), {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}});
    in.indices.insert(in.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    in.areas.insert(in.areas.end(), {area, area});
}

// True when p lies inside the box grown by margin on the ground plane (height ignored).
// Uses GLM's own rotation, so a wrong sign in the builder's yaw shows up here.
inline bool insideBoxXZ(const NavObstacleBox& b, glm::vec3 p, float margin) {
    const glm::mat4 toLocal = glm::inverse(
        glm::rotate(glm::mat4(1.0f), glm::radians(b.yawDegrees), glm::vec3(0, 1, 0)));
    const glm::vec3 local = glm::vec3(toLocal * glm::vec4(p - b.centre, 0.0f));
    return std::abs(local.x) < b.halfExtents.x + margin && std::abs(local.z) < b.halfExtents.z + margin;
}

inline float pathLength(const std::vector<glm::vec3>& corners) {
    float d = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) d += glm::distance(corners[i - 1], corners[i]);
    return d;
}

}  // namespace engine::navtest
