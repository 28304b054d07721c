#pragma once
// Queries for behaviours: ray casts and sphere overlaps against the colliders of the scene.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Collider;
class Engine;
class SceneObject;

struct RaycastHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
  SceneObject* object = nullptr;
  int layer = 0;
  std::string tag;
};

class Physics {
 public:
  static constexpr std::uint32_t kAllLayers = 0xffffffffu;

  // The closest collider along the ray within maxDistance (unbounded by default), on the layers
  // in layerMask (bit i = layer i). Trigger volumes are hit only when hitTriggers is set.
  // `direction` need not be normalised; a zero direction hits nothing.
  static std::optional<RaycastHit> raycast(Engine& engine, const Vec3& origin, const Vec3& direction,
                                           float maxDistance = std::numeric_limits<float>::infinity(),
                                           std::uint32_t layerMask = kAllLayers, bool hitTriggers = false);
  // Colliders whose shapes overlap the sphere, in body creation order.
  static std::vector<Collider*> overlapSphere(Engine& engine, const Vec3& centre, float radius,
                                              std::uint32_t layerMask = kAllLayers, bool hitTriggers = false);
};

}  // namespace engine
