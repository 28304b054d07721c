/*
 * Looks up the nearest point on the currently bound mesh, returning the caller's point marked as
 * not found when system, mesh or match is missing.
 */
#include "platform/world/NavQuery.h"

#include "platform/core/Engine.h"
#include "platform/world/NavigationSystem.h"

namespace engine {

NavHit NavQuery::samplePosition(Engine& engine, const Vec3& point, float maxDistance, std::uint32_t areaMask) {
  auto* sys = engine.system<NavigationSystem>();
  if (!sys || !sys->mesh()) return {false, point};
  const NavSample s = sys->mesh()->samplePosition(point, maxDistance, areaMask);
  return {s.found, s.found ? s.position : point};
}

}  // namespace engine
