// Ray casts and sphere overlaps: what they hit, what they report, what they skip.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/physics/PhysicsTestWorld.h"

namespace engine {
namespace {

using namespace engine::testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int kCrateLayer = 3;

// A crate on layer 3 whose near face is z = 4.5, a trigger volume in front of it (z in [1, 2]),
// and a far wall whose near face is z = 4999.5. Rays start at (0, 0.5, 0) going +z.
struct QueryScene {
  PhysicsWorld world;
  int crateTag = 0, volumeTag = 0, farTag = 0;
  BodyId crate = addBox(world, {0, 0.5f, 5}, {0.5f, 0.5f, 0.5f}, BodyKind::Static, false,
                        kCrateLayer, &crateTag);
  BodyId volume =
      addBox(world, {0, 0.5f, 1.5f}, {1, 1, 0.5f}, BodyKind::Static, true, 0, &volumeTag);
  BodyId far = addBox(world, {0, 0.5f, 5000}, {10, 10, 0.5f}, BodyKind::Static, false, 1, &farTag);
  const glm::vec3 origin{0, 0.5f, 0};
  const glm::vec3 forward{0, 0, 2};  // not unit: only its direction counts
};

TEST(PhysicsRaycast, ReportsPointNormalDistanceLayerAndOwner) {
  QueryScene s;
  const auto hit = s.world.raycast(s.origin, s.forward, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, s.crate);
  EXPECT_EQ(hit->user, &s.crateTag);
  EXPECT_EQ(hit->layer, kCrateLayer);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-4f);  // crate centre 5 - half 0.5
  EXPECT_NEAR(hit->point.y, 0.5f, 1e-4f);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
  EXPECT_NEAR(hit->normal.z, -1, 1e-4f);
}

struct RayCase {
  std::string name;
  float maxDistance;
  std::uint32_t layerMask;
  bool hitTriggers;
  int expected;  // 0 none, 1 crate, 2 volume, 3 far wall
  float distance;
  friend void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }
};

class PhysicsRaycastCases : public ::testing::TestWithParam<RayCase> {};

TEST_P(PhysicsRaycastCases, HitsTheExpectedBody) {
  const RayCase& c = GetParam();
  QueryScene s;
  const auto hit = s.world.raycast(s.origin, s.forward, c.maxDistance, c.layerMask, c.hitTriggers);
  const BodyId bodies[] = {kNoBody, s.crate, s.volume, s.far};
  if (c.expected == 0) {
    EXPECT_FALSE(hit) << "hit body " << hit->body;
    return;
  }
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, bodies[c.expected]);
  EXPECT_NEAR(hit->distance, c.distance, 1e-2f);
}

constexpr std::uint32_t kAll = kAllLayers;
constexpr std::uint32_t kNoCrates = ~(1u << kCrateLayer);
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsRaycastCases,
    ::testing::Values(RayCase{"BoundedShortOfTheCrateMisses", 4.4f, kAll, false, 0, 0},
                      RayCase{"BoundedPastTheCrateHits", 4.6f, kAll, false, 1, 4.5f},
                      RayCase{"TriggerHitOnlyWhenAsked", 10, kAll, true, 2, 1.0f},
                      RayCase{"MaskedLayerIsSkipped", 10, kNoCrates, false, 0, 0},
                      RayCase{"UnboundedReachesTheFarWall", kInf, kNoCrates, false, 3, 4999.5f},
                      RayCase{"BoundedStopsBeforeTheFarWall", 4000, kNoCrates, false, 0, 0}),
    [](const auto& info) { return info.param.name; });

TEST(PhysicsRaycast, DisabledBodiesAreNeverHit) {
  QueryScene s;
  s.world.setEnabled(s.crate, false);
  s.world.setEnabled(s.far, false);
  EXPECT_FALSE(s.world.raycast(s.origin, s.forward, kInf));
  s.world.setEnabled(s.crate, true);
  const auto hit = s.world.raycast(s.origin, s.forward, kInf);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, s.crate);
}

TEST(PhysicsOverlapSphere, FindsTouchedBodiesByMaskAndTriggerChoice) {
  QueryScene s;
  // Radius 1.2 at z = 3 reaches z = 1.8: into the volume (back face z = 2), short of the crate
  // (face z = 4.5, 1.5 away).
  EXPECT_THAT(s.world.overlapSphere({0, 0.5f, 3}, 1.2f), IsEmpty());
  EXPECT_THAT(s.world.overlapSphere({0, 0.5f, 3}, 1.2f, kAll, true), ElementsAre(s.volume));
  // Radius 2 at z = 3 reaches both (4.5 - 3 = 1.5 < 2).
  EXPECT_THAT(s.world.overlapSphere({0, 0.5f, 3}, 2, kAll, true), ElementsAre(s.crate, s.volume));
  EXPECT_THAT(s.world.overlapSphere({0, 0.5f, 3}, 2, kNoCrates, true), ElementsAre(s.volume));
}

}  // namespace
}  // namespace engine
