// Collision layers, masks and owners: which bodies may meet at all.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/PhysicsTestWorld.h"

namespace engine {
namespace {

using namespace engine::testing;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr std::uint32_t bit(int layer) { return 1u << layer; }
constexpr int kCat = 8;
constexpr int kWorld = 0;

int owners[3];  // equal non-zero owner numbers below share one of these

struct Side {
  BodyKind kind;
  bool trigger;
  int layer;
  std::uint32_t mask;
  int owner;  // 0: none
};

BodyId addSide(PhysicsWorld& world, const Side& s, glm::vec3 centre, glm::vec3 half) {
  BodyDesc d;
  d.shape = BoxShape{half, {}};
  d.kind = s.kind;
  d.trigger = s.trigger;
  d.layer = s.layer;
  d.mask = s.mask;
  d.owner = s.owner ? &owners[s.owner] : nullptr;
  d.position = centre;
  return world.add(d);
}

struct LayerCase {
  std::string name;
  Side a, b;
  bool notifies;
  friend void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }
};

class PhysicsLayerPairs : public ::testing::TestWithParam<LayerCase> {};

// Two overlapping boxes, then b moves away: both the enter and the leave are told, or neither.
TEST_P(PhysicsLayerPairs, PairOnlyWhenEachListensToTheOtherAndOwnersDiffer) {
  const LayerCase& c = GetParam();
  PhysicsWorld world;
  const BodyId a = addSide(world, c.a, {0, 0, 0}, {1, 1, 1});
  const BodyId b = addSide(world, c.b, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
  const auto [entered, left] = overlapThenPart(world, b);
  if (c.notifies) {
    EXPECT_THAT(entered, ElementsAre(enter(a, b)));
    EXPECT_THAT(left, ElementsAre(exit(a, b)));
  } else {
    EXPECT_THAT(entered, IsEmpty());
    EXPECT_THAT(left, IsEmpty());
  }
}

constexpr BodyKind S = BodyKind::Static;
constexpr BodyKind K = BodyKind::Kinematic;
constexpr std::uint32_t All = kAllLayers;

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsLayerPairs,
    ::testing::Values(
        // A volume listening to the cat's layer hears the cat...
        LayerCase{"VolumeHearsTheCat", {S, true, kWorld, bit(kCat), 0}, {K, false, kCat, All, 0}, true},
        // ...and nothing on another layer, solid or volume, moving or not.
        LayerCase{"VolumeIgnoresOtherLayers", {K, true, kWorld, bit(kCat), 0}, {K, false, 3, All, 0}, false},
        LayerCase{"VolumeIgnoresTheGround", {K, true, kWorld, bit(kCat), 0}, {S, false, kWorld, All, 0}, false},
        LayerCase{"VolumesOfOneKindIgnoreEachOther", {K, true, kWorld, bit(kCat), 0}, {K, true, kWorld, bit(kCat), 0}, false},
        // Both sides must listen: a cat that does not listen to the volume's layer is not heard.
        LayerCase{"TheOtherSideMustListenToo", {S, true, 4, bit(kCat), 0}, {K, false, kCat, ~bit(4), 0}, false},
        // Default masks keep every pair that notified before layers existed.
        LayerCase{"DefaultMasksPairEverything", {S, true, 5, All, 0}, {K, false, 7, All, 0}, true},
        // Parts of one owner never pair, whatever their layers; different owners do.
        LayerCase{"OwnBodyAndOwnVolume", {K, true, kCat, All, 1}, {K, false, kCat, All, 1}, false},
        LayerCase{"OtherOwnersVolume", {K, true, kCat, All, 1}, {K, false, kCat, All, 2}, true}),
    [](const auto& info) { return info.param.name; });

// Sweeps follow the same rule: a wall on a layer the cat does not listen to does not stop it,
// and neither does a solid part of its own owner.
TEST(PhysicsLayers, CharacterSweepsPassWhatTheyDoNotPairWith) {
  struct Case {
    const char* name;
    Side wall;
    bool blocks;
  };
  const Case cases[] = {
      {"WorldWall", {S, false, kWorld, All, 0}, true},
      {"WallTheCatIgnores", {S, false, 6, All, 0}, false},
      {"WallThatIgnoresTheCat", {S, false, kWorld, ~bit(kCat), 0}, false},
      {"OwnSolidPart", {K, false, kWorld, All, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world;
    addGround(world);
    const BodyId wall = addSide(world, c.wall, {2.5f, 1, 0}, {0.5f, 1, 5});
    BodyDesc cat;
    cat.shape = CapsuleShape{kRadius, 2 * kHalfHeight, {}};
    cat.kind = BodyKind::Character;
    cat.layer = kCat;
    cat.mask = ~bit(6);
    cat.owner = &owners[1];
    cat.position = {0, kHalfHeight + 0.01f, 0};
    const BodyId id = world.add(cat);
    MoveResult last;
    for (int i = 0; i < 10; ++i) last = world.moveCharacter(id, {0.5f, 0, 0});
    if (c.blocks) {
      EXPECT_LT(last.position.x, 2.0f);
      EXPECT_THAT(last.touched, Contains(wall));
    } else {
      EXPECT_NEAR(last.position.x, 5.0f, 1e-3f);  // 10 moves of 0.5 m, unhindered
      EXPECT_THAT(last.touched, Not(Contains(wall)));
    }
  }
}

}  // namespace
}  // namespace engine
