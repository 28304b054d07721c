// Character bodies: sweeps that stop at walls, slide along them, land on ground, climb small steps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/physics/PhysicsTestWorld.h"

namespace engine {
namespace {

using namespace engine::testing;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

constexpr float kSkin = CharacterSettings{}.skinWidth;

struct WallCase {
  std::string name;
  glm::vec3 displacement;  // per move, 10 moves
  float x, z;              // expected end
  friend void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }
};

class CharacterWall : public ::testing::TestWithParam<WallCase> {};

// A wall whose face is x = 2, 40 m long in z; the capsule starts at the origin.
TEST_P(CharacterWall, StopsAtTheWallAndKeepsTheMotionAlongIt) {
  const WallCase& c = GetParam();
  PhysicsWorld world;
  addGround(world);
  const BodyId wall = addBox(world, {2.5f, 1, 0}, {0.5f, 1, 20});
  const BodyId cat = addCharacter(world, 0, 0);
  MoveResult last;
  for (int i = 0; i < 10; ++i) last = world.moveCharacter(cat, c.displacement);
  EXPECT_NEAR(last.position.x, c.x, kSkin + 1e-3f);
  EXPECT_LE(last.position.x, 2 - kRadius + 1e-4f) << "inside the wall";
  EXPECT_NEAR(last.position.z, c.z, 1e-3f);
  EXPECT_NEAR(last.position.y, kHalfHeight + 0.01f, 1e-4f) << "horizontal moves keep the height";
  EXPECT_EQ(world.pose(cat).position, last.position);
  if (c.x > 0)
    EXPECT_THAT(last.touched, Contains(wall));
  else
    EXPECT_THAT(last.touched, Not(Contains(wall)));
}

INSTANTIATE_TEST_SUITE_P(Physics, CharacterWall,
                         ::testing::Values(
                             // Face 2 minus radius 0.3 minus the skin gap.
                             WallCase{"StraightIn", {0.5f, 0, 0}, 2 - kRadius - kSkin, 0},
                             // The same stop in x; the z part is kept in full: 10 * 0.5.
                             WallCase{"DiagonalIn", {0.5f, 0, 0.5f}, 2 - kRadius - kSkin, 5},
                             // Moving away never meets it: 10 * -0.5.
                             WallCase{"Away", {-0.5f, 0, 0.5f}, -5, 5}),
                         [](const auto& info) { return info.param.name; });

TEST(CharacterGround, FallsUnderCallersGravityLandsAndReportsTheGroundOnce) {
  PhysicsWorld world;
  const BodyId ground = addGround(world);
  const BodyId cat = addCharacter(world, 0, 0, 0, 2.0f);  // bottom 2 m up
  // Free fall of 2 m takes sqrt(2 * 2 / 9.81) = 0.64 s = 32 steps; 100 steps rest on the ground.
  float vy = 0;
  int begins = 0;
  MoveResult last;
  for (int i = 0; i < 100; ++i) {
    vy = last.grounded ? -1.0f : vy - 9.81f * kStep;
    last = world.moveCharacter(cat, {0, vy * kStep, 0});
    if (!last.begun.empty()) {
      EXPECT_THAT(last.begun, ElementsAre(ground));
      ++begins;
    }
    world.step(kStep);
  }
  EXPECT_TRUE(last.grounded);
  EXPECT_EQ(begins, 1);
  EXPECT_THAT(world.takeEvents(), ElementsAre(begin(ground, cat)));
  // Bottom within the skin gap (at most two skins, the grounding probe) above the ground's top.
  EXPECT_GE(last.position.y, kHalfHeight);
  EXPECT_LE(last.position.y, kHalfHeight + 2 * kSkin);
  EXPECT_THAT(last.touched, ElementsAre(ground));
}

TEST(CharacterGround, NotGroundedInTheAirOrAgainstAWallOnly) {
  PhysicsWorld world;
  addBox(world, {2.5f, 1, 0}, {0.5f, 1, 20});
  const BodyId cat = addCharacter(world, 0, 0, 0, 3.0f);
  EXPECT_FALSE(world.moveCharacter(cat, {0, -0.1f, 0}).grounded);
  EXPECT_FALSE(world.moveCharacter(cat, {1, -0.1f, 0}).grounded);  // no ground below, only the wall
}

struct StepCase {
  std::string name;
  float ledge;       // height of the box in front
  float stepHeight;  // the body's setting
  bool climbs;
  float stopX;  // where a blocked capsule stops
  friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }
};

class CharacterStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(CharacterStep, ClimbsLedgesUpToItsStepHeight) {
  const StepCase& c = GetParam();
  PhysicsWorld world;
  addGround(world);
  addBox(world, {3, c.ledge / 2, 0}, {1, c.ledge / 2, 5});  // face at x = 2, top at y = ledge
  CharacterSettings settings;
  settings.stepHeight = c.stepHeight;
  const BodyId cat = addCharacter(world, 0, 0, 0, 0.01f, settings);
  MoveResult last;
  for (int i = 0; i < 30; ++i) last = world.moveCharacter(cat, {0.1f, -0.05f, 0});
  if (c.climbs) {
    // 30 * 0.1 = 3 m forward, standing on the ledge.
    EXPECT_NEAR(last.position.x, 3, 1e-3f);
    EXPECT_NEAR(last.position.y, c.ledge + kHalfHeight, 2 * kSkin);
    EXPECT_TRUE(last.grounded);
  } else {
    EXPECT_NEAR(last.position.x, c.stopX, kSkin);
    EXPECT_NEAR(last.position.y, kHalfHeight, 2 * kSkin);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Physics, CharacterStep,
    ::testing::Values(StepCase{"LowLedgeClimbed", 0.2f, 0.3f, true, 0},
                      // The side meets the face: 2 - radius 0.3 - skin 0.01.
                      StepCase{"HighLedgeBlocks", 0.5f, 0.3f, false, 1.69f},
                      // The bottom cap (centre 0.31 up) meets the ledge's edge 0.2 up, at
                      // sqrt(0.3^2 - 0.11^2) = 0.279 before it: 2 - 0.279 - 0.01.
                      StepCase{"NoStepHeightBlocks", 0.2f, 0.0f, false, 1.711f}),
    [](const auto& info) { return info.param.name; });

// Something that blocks or stops blocking after the character's first move: the sweeps must see
// each change, whatever made it.
struct BlockerCase {
  std::string name;
  std::function<BodyId(PhysicsWorld&)> add;
  std::function<void(PhysicsWorld&, BodyId)> change;
  bool blocksAfter;
  friend void PrintTo(const BlockerCase& c, std::ostream* os) { *os << c.name; }
};

class CharacterBlocker : public ::testing::TestWithParam<BlockerCase> {};

TEST_P(CharacterBlocker, SweepsFollowWhatMovesAppearsAndGoes) {
  const BlockerCase& c = GetParam();
  PhysicsWorld world;
  addGround(world);
  const BodyId cat = addCharacter(world, 0, 0);
  const BodyId blocker = c.add(world);
  world.moveCharacter(cat, {0, 0, 0});
  world.step(kStep);
  c.change(world, blocker);
  MoveResult last;
  for (int i = 0; i < 10; ++i) last = world.moveCharacter(cat, {0.5f, 0, 0});
  // Blocked: the face at x = 2 less the radius and the skin; else all 10 * 0.5.
  EXPECT_NEAR(last.position.x, c.blocksAfter ? 2 - kRadius - kSkin : 5, kSkin + 1e-3f);
}

// A wall 1 m thick and 2 m high whose face is x = 2 when it is in the way.
BodyId wallAt(PhysicsWorld& world, float z, BodyKind kind = BodyKind::Static, bool trigger = false) {
  return addBox(world, {2.5f, 1, z}, {0.5f, 1, 2}, kind, trigger);
}
void moveIntoThePath(PhysicsWorld& world, BodyId b) { world.setPose(b, {2.5f, 1, 0}, glm::quat(1, 0, 0, 0)); }

INSTANTIATE_TEST_SUITE_P(
    Physics, CharacterBlocker,
    ::testing::Values(
        BlockerCase{"StaticSetInThePath", [](PhysicsWorld& w) { return wallAt(w, 30); }, moveIntoThePath, true},
        BlockerCase{"KinematicSetInThePath", [](PhysicsWorld& w) { return wallAt(w, 30, BodyKind::Kinematic); },
                    moveIntoThePath, true},
        BlockerCase{"StaticMovedAway", [](PhysicsWorld& w) { return wallAt(w, 0); },
                    [](PhysicsWorld& w, BodyId b) { w.setPose(b, {2.5f, 1, 30}, glm::quat(1, 0, 0, 0)); }, false},
        BlockerCase{"TriggerMadeSolid", [](PhysicsWorld& w) { return wallAt(w, 0, BodyKind::Static, true); },
                    [](PhysicsWorld& w, BodyId b) { w.setTrigger(b, false); }, true},
        BlockerCase{"SolidMadeTrigger", [](PhysicsWorld& w) { return wallAt(w, 0); },
                    [](PhysicsWorld& w, BodyId b) { w.setTrigger(b, true); }, false},
        BlockerCase{"Enabled",
                    [](PhysicsWorld& w) {
                      const BodyId b = wallAt(w, 0);
                      w.setEnabled(b, false);
                      return b;
                    },
                    [](PhysicsWorld& w, BodyId b) { w.setEnabled(b, true); }, true},
        BlockerCase{"Disabled", [](PhysicsWorld& w) { return wallAt(w, 0); },
                    [](PhysicsWorld& w, BodyId b) { w.setEnabled(b, false); }, false},
        // A rigid box dropped from 5 m lands across the path: only the solver moved it.
        BlockerCase{"RigidFellIntoThePath",
                    [](PhysicsWorld& w) {
                      BodyDesc d;
                      d.shape = BoxShape{{0.5f, 0.5f, 2}, {}};
                      d.kind = BodyKind::Rigid;
                      d.mass = 1;
                      d.freezeRotation = true;
                      d.position = {2.5f, 5, 0};
                      return w.add(d);
                    },
                    [](PhysicsWorld& w, BodyId) {
                      for (int i = 0; i < 150; ++i) w.step(kStep);
                    },
                    true}),
    [](const auto& info) { return info.param.name; });

// A 75-degree ramp (walkable under an 80-degree limit) lifts a 1 m move by about 2 m, farther up
// than the move's own size; a ceiling there must still stop the capsule.
TEST(CharacterSlope, ClimbAlongASteepRampMeetsACeilingAboveTheMovesReach) {
  for (const bool ceiling : {false, true}) {
    SCOPED_TRACE(ceiling ? "with the ceiling" : "without it");
    PhysicsWorld world;
    const float tilt = glm::radians(75.0f);
    const glm::vec3 normal(-std::sin(tilt), std::cos(tilt), 0);  // the ramp's face, through (2, 0, 0)
    BodyDesc ramp;
    ramp.shape = BoxShape{{10, 0.5f, 5}, {}};
    ramp.position = glm::vec3(2, 0, 0) - 0.5f * normal;
    ramp.rotation = glm::angleAxis(tilt, glm::vec3(0, 0, 1));
    world.add(ramp);
    if (ceiling) addBox(world, {2.5f, 3.25f, 0}, {1, 0.25f, 2});  // bottom at y = 3
    CharacterSettings settings;
    settings.maxSlopeDegrees = 80;
    const BodyId cat = addCharacter(world, 1.3f, 0, 0, 0.01f, settings);
    const float top = world.moveCharacter(cat, {1, 0, 0}).position.y + kHalfHeight;
    if (ceiling)
      EXPECT_LE(top, 3 - kSkin + 1e-3f) << "into the ceiling";
    else
      EXPECT_GT(top, 3.05f) << "the ramp no longer lifts the capsule past the ceiling's height";
  }
}

}  // namespace
}  // namespace engine
