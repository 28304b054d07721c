/*
 * Runs scene queries against the physics world and translates the bodies it reports into
 * colliders. Bodies without a collider are left out, and without a physics system the results are
 * empty.
 */
#include "platform/world/Physics.h"

#include "platform/core/Engine.h"
#include "platform/world/Collider.h"
#include "platform/world/PhysicsSystem.h"

namespace engine {

std::optional<RaycastHit> Physics::raycast(Engine& engine, const Vec3& origin, const Vec3& direction,
                                           float maxDistance, std::uint32_t layerMask, bool hitTriggers) {
  auto* sys = engine.system<PhysicsSystem>();
  // A near-zero direction cannot be normalized without producing invalid numbers, so it counts as
  // no hit.
  if (!sys || glm::length(direction) < 1e-9f) return std::nullopt;
  const auto hit = sys->world().raycast(origin, glm::normalize(direction), maxDistance, layerMask, hitTriggers);
  if (!hit) return std::nullopt;
  Collider* c = sys->colliderOf(hit->body);
  // The ray is not continued past such a body, so the whole query reports no hit.
  if (!c) return std::nullopt;  // the system's own helper bodies are not part of the scene
  RaycastHit out;
  out.point = hit->point;
  out.normal = hit->normal;
  out.distance = hit->distance;
  out.collider = c;
  out.object = &c->object();
  out.layer = hit->layer;
  out.tag = c->object().tag;
  return out;
}

std::vector<Collider*> Physics::overlapSphere(Engine& engine, const Vec3& centre, float radius,
                                              std::uint32_t layerMask, bool hitTriggers) {
  std::vector<Collider*> out;
  auto* sys = engine.system<PhysicsSystem>();
  if (!sys) return out;
  // Results keep the order in which the physics world returns the bodies.
  for (BodyId id : sys->world().overlapSphere(centre, radius, layerMask, hitTriggers))
    if (Collider* c = sys->colliderOf(id)) out.push_back(c);
  return out;
}

}  // namespace engine
