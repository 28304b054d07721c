#pragma once
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/navigation/NavMeshInput.h"

namespace engine {

class Engine;

struct NavHit {
  bool found = false;
  Vec3 position{0.0f};
};

class NavQuery {
 public:
  // The point of the active navigation mesh nearest to `point`, no farther than maxDistance (a
  // true 3D distance), on the areas in areaMask (bit i = area i). When nothing is found — no mesh
  // point in range, or no mesh at all — `found` is false and `position` is `point` unchanged.
  static NavHit samplePosition(Engine& engine, const Vec3& point, float maxDistance,
                               std::uint32_t areaMask = kNavAllAreas);
};

}  // namespace engine
