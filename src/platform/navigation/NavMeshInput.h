#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

// Area masks: bit i selects area i (0..15). Area 0 is ordinary ground.
inline constexpr int kNavAreaCount = 16;
inline constexpr std::uint32_t kNavAllAreas = 0xFFFFu;

// Voxel and agent sizes for a build. Distances in metres, slope in degrees.
struct NavBuildSettings {
    float cellSize = 0.3f;     // horizontal voxel size: smaller is finer and slower
    float cellHeight = 0.2f;   // vertical voxel size; the mesh lies about this much above the ground
    float agentRadius = 0.4f;  // the mesh keeps this far from walls and obstacle boxes
    float agentHeight = 1.0f;  // minimum clearance under ceilings and hanging boxes
    float maxClimb = 0.4f;     // highest step an agent walks up
    float maxSlope = 45.0f;    // steeper triangles are not walkable
};

// A solid box carved out of the mesh, with the agent radius around it.
// yawDegrees turns it about +Y (0 leaves it axis aligned).
struct NavObstacleBox {
    glm::vec3 centre{0.0f};
    glm::vec3 halfExtents{0.5f};
    float yawDegrees = 0.0f;
};

// What a navigation mesh is built from: a walkable triangle soup (wound so that the normal
// (b - a) x (c - a) points up; downward-facing triangles are not walkable), one area per
// triangle, and obstacle boxes.
struct NavMeshInput {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;            // three per triangle
    std::vector<std::uint8_t> areas;     // one per triangle, 0..15; empty means all area 0
    std::vector<NavObstacleBox> obstacles;
    NavBuildSettings settings;
};

// Result of a nearest-point query. When nothing is found, position is the query point unchanged.
struct NavSample {
    bool found = false;
    glm::vec3 position{0.0f};
};

}  // namespace engine
