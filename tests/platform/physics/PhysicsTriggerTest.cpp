// Trigger volumes: when enter and leave are reported, and which pairs report at all.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/physics/PhysicsTestWorld.h"

namespace engine {
namespace {

using namespace engine::testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Steps a physics world and compares the drained event queue with exact lists, so a missing,
// repeated or misordered event fails. Enters are found by step and wait until takeEvents empties
// the queue. Disabling or removing a body, or clearing its trigger flag, queues the leave without
// a step, while the pair cases teleport a body and then step. The expected events come from
// helpers that sort the two ids, so argument order does not matter.
TEST(PhysicsTrigger, CharacterWalkingThroughEntersWithItsFrontAndLeavesWithItsBack) {
  PhysicsWorld world;
  const BodyId ground = addGround(world);
  const BodyId volume = addBox(world, {5, 1, 0}, {1, 1, 1}, BodyKind::Static, true);  // x in [4, 6]
  // The capsule spans y 0.01 to 1.21, within the volume's 0 to 2, and both are centred on z = 0,
  // so x alone decides when they overlap.
  const BodyId cat = addCharacter(world, 0.1f, 0);
  // After k moves of 0.25 the capsule's centre is at x = 0.1 + 0.25 k.
  // Front (x + 0.3) first passes 4 at k = 15 (4.15; k = 14 gives 3.9).
  // Back (x - 0.3) first passes 6 at k = 25 (6.05; k = 24 gives 5.8).
  std::vector<std::pair<int, PhysicsEvent>> seen;
  for (int k = 1; k <= 40; ++k) {
    world.moveCharacter(cat, {0.25f, 0, 0});
    // Stepping after each move and draining at once ties every event to the k that caused it.
    // Draining only after the loop would lose that.
    world.step(kStep);
    for (const PhysicsEvent& e : world.takeEvents()) seen.emplace_back(k, e);
  }
  using Seen = std::pair<int, PhysicsEvent>;
  // The first move finds the ground under the capsule (its one collision-begin).
  EXPECT_THAT(seen, ElementsAre(Seen{1, begin(ground, cat)}, Seen{15, enter(volume, cat)},
                                Seen{25, exit(volume, cat)}));
  // The volume blocked nothing: 40 moves of 0.25 from 0.1.
  EXPECT_NEAR(world.pose(cat).position.x, 10.1f, 1e-3f);
}

struct LeaveCase {
  std::string name;
  // Runs while the pair overlaps and must end the overlap without stepping, because the leave is
  // expected before the next step.
  std::function<void(PhysicsWorld&, BodyId volume, BodyId cat)> act;
  friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
};

class PhysicsTriggerLeave : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(PhysicsTriggerLeave, LeavesAtOnceAndStaysOut) {
  PhysicsWorld world;
  addGround(world);
  const BodyId volume = addBox(world, {0, 1, 0}, {1, 1, 1}, BodyKind::Static, true);
  const BodyId cat = addCharacter(world, 0, 0);
  world.step(kStep);
  // The cat has made no moveCharacter call, so no collision-begin with the ground joins the enter
  // here.
  ASSERT_THAT(world.takeEvents(), ElementsAre(enter(volume, cat)));

  GetParam().act(world, volume, cat);
  // No step in between: the leave is due now, not on the next step.
  EXPECT_THAT(world.takeEvents(), ElementsAre(exit(volume, cat)));
  // After a disable or a cleared trigger flag the shapes still overlap in space, so these steps
  // would expose a second leave or a false re-entry.
  for (int i = 0; i < 3; ++i) world.step(kStep);
  EXPECT_THAT(world.takeEvents(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsTriggerLeave,
    ::testing::Values(
        LeaveCase{"CharacterDisabled",
                  [](PhysicsWorld& w, BodyId, BodyId c) { w.setEnabled(c, false); }},
        LeaveCase{"CharacterRemoved", [](PhysicsWorld& w, BodyId, BodyId c) { w.remove(c); }},
        LeaveCase{"VolumeDisabled",
                  [](PhysicsWorld& w, BodyId v, BodyId) { w.setEnabled(v, false); }},
        LeaveCase{"VolumeRemoved", [](PhysicsWorld& w, BodyId v, BodyId) { w.remove(v); }},
        LeaveCase{"VolumeNoLongerTrigger",
                  [](PhysicsWorld& w, BodyId v, BodyId) { w.setTrigger(v, false); }}),
    [](const auto& info) { return info.param.name; });

TEST(PhysicsTrigger, ReenabledBodyEntersAgainOnTheNextStep) {
  PhysicsWorld world;
  const BodyId volume = addBox(world, {0, 1, 0}, {1, 1, 1}, BodyKind::Static, true);
  const BodyId cat = addCharacter(world, 0, 0);
  world.step(kStep);
  world.setEnabled(cat, false);
  // One drain returns both events in the order they arose: the enter from the step, then the leave
  // from setEnabled.
  ASSERT_THAT(world.takeEvents(), ElementsAre(enter(volume, cat), exit(volume, cat)));
  world.setEnabled(cat, true);
  // Enabling queues nothing by itself, unlike disabling; the overlap is found again by the
  // following step.
  EXPECT_THAT(world.takeEvents(), IsEmpty());
  world.step(kStep);
  EXPECT_THAT(world.takeEvents(), ElementsAre(enter(volume, cat)));
}

// Two overlapping boxes; B is then teleported away. A pair reports only if one of them is a
// trigger and one of them is not static.
struct PairCase {
  std::string name;
  BodyKind kindA;
  bool triggerA;
  BodyKind kindB;
  bool triggerB;
  // Covers the enter and the leave together, so a row cannot expect one without the other.
  bool notifies;
  friend void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }
};

class PhysicsTriggerPairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(PhysicsTriggerPairs, NotifyOnlyWhenATriggerMeetsSomethingThatMoves) {
  const PairCase& c = GetParam();
  PhysicsWorld world;
  const BodyId a = addBox(world, {0, 0, 0}, {1, 1, 1}, c.kindA, c.triggerA);
  // B spans x 0 to 1 inside A's -1 to 1; the teleport to x = 10 puts it at 9.5 to 10.5, well
  // clear.
  const BodyId b = addBox(world, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, c.kindB, c.triggerB);
  // Two steps pass before the first drain, so an enter repeated on each step would show up as an
  // extra element.
  const auto [entered, left] = overlapThenPart(world, b);
  if (c.notifies) {
    EXPECT_THAT(entered, ElementsAre(enter(a, b)));  // once, not once per ordering
    EXPECT_THAT(left, ElementsAre(exit(a, b)));
  } else {
    // An empty list rules out collision-begins too, as in the row where a kinematic solid overlaps
    // a static one.
    EXPECT_THAT(entered, IsEmpty());
    EXPECT_THAT(left, IsEmpty());
  }
}

// One body may meet both conditions: in MovingVolumeOverStaticSolid, B is the trigger and also the
// one that moves. Static B rows are teleported as well, yet setPose does not make them count as
// moving.
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsTriggerPairs,
                         ::testing::Values(PairCase{"TwoStaticVolumes", BodyKind::Static, true,
                                                    BodyKind::Static, true, false},
                                           PairCase{"StaticVolumeOverStaticSolid", BodyKind::Static,
                                                    true, BodyKind::Static, false, false},
                                           PairCase{"MovingVolumeOverStaticSolid", BodyKind::Static,
                                                    false, BodyKind::Kinematic, true, true},
                                           PairCase{"MovingSolidInStaticVolume", BodyKind::Static,
                                                    true, BodyKind::Kinematic, false, true},
                                           PairCase{"TwoMovingVolumes", BodyKind::Kinematic, true,
                                                    BodyKind::Kinematic, true, true},
                                           PairCase{"NoVolumeAtAll", BodyKind::Static, false,
                                                    BodyKind::Kinematic, false, false}),
                         [](const auto& info) { return info.param.name; });

TEST(PhysicsTrigger, EventsComeOrderedByBodyIds) {
  PhysicsWorld world;
  std::vector<BodyId> volumes;
  // The volumes coincide exactly, so position cannot settle the order. Being static, they also
  // report nothing among themselves.
  for (int i = 0; i < 3; ++i)
    volumes.push_back(addBox(world, {0, 1, 0}, {1, 1, 1}, BodyKind::Static, true));
  const BodyId cat = addCharacter(world, 0, 0);
  world.step(kStep);
  // The expected order relies on ids rising in the order the volumes were added.
  EXPECT_THAT(world.takeEvents(),
              ElementsAre(enter(volumes[0], cat), enter(volumes[1], cat), enter(volumes[2], cat)));
}

}  // namespace
}  // namespace engine
