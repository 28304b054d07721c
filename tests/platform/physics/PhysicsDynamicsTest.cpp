// Rigid bodies under gravity and hinge joints.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "platform/physics/PhysicsTestWorld.h"

namespace engine {
namespace {

using namespace engine::testing;
using ::testing::ElementsAre;

BodyId addRigidSphere(PhysicsWorld& world, glm::vec3 at, float radius,
                      bool freezeRotation = false) {
  BodyDesc desc;
  desc.shape = SphereShape{radius, {}};
  desc.kind = BodyKind::Rigid;
  desc.mass = 1;
  desc.position = at;
  desc.freezeRotation = freezeRotation;
  return world.add(desc);
}

TEST(PhysicsRigid, FallsAndRestsOnTheGround) {
  PhysicsWorld world;
  const BodyId ground = addGround(world);
  const BodyId ball = addRigidSphere(world, {0, 5, 0}, 0.5f);
  world.step(kStep);
  // One step of gravity from rest: v = 9.81 * 0.02 = 0.196 m/s down.
  EXPECT_NEAR(world.linearVelocity(ball).y, -9.81f * kStep, 1e-4f);
  std::vector<PhysicsEvent> events = world.takeEvents();
  // 4.5 m of fall take sqrt(2 * 4.5 / 9.81) = 0.96 s; 4 s is enough to settle.
  for (int i = 0; i < 200; ++i) {
    world.step(kStep);
    for (const PhysicsEvent& e : world.takeEvents()) events.push_back(e);
  }
  EXPECT_NEAR(world.pose(ball).position.y, 0.5f, 0.02f);  // radius above the top y = 0
  EXPECT_NEAR(world.pose(ball).position.x, 0, 1e-3f);
  EXPECT_LT(glm::length(world.linearVelocity(ball)), 0.05f);
  EXPECT_THAT(events, ElementsAre(begin(ground, ball)));
}

TEST(PhysicsRigid, CentreOffsetMovesTheShapeNotThePose) {
  PhysicsWorld world;
  addGround(world);
  BodyDesc desc;
  desc.shape = SphereShape{0.5f, {0, 1, 0}};  // shape 1 m above the body's position
  desc.kind = BodyKind::Rigid;
  desc.position = {0, 5, 0};
  desc.freezeRotation = true;
  const BodyId ball = world.add(desc);
  for (int i = 0; i < 200; ++i) world.step(kStep);
  // The shape rests with its centre 0.5 up, so the body's position is 1 m lower: -0.5.
  EXPECT_NEAR(world.pose(ball).position.y, -0.5f, 0.02f);
}

// Anchor (static) and three rods of 1 m hanging below it, hinged about z; the bottom rod is
// pushed sideways so the chain swings.
struct Chain {
  PhysicsWorld world;
  std::vector<BodyId> bodies;
  std::vector<JointId> joints;
  Chain() {
    bodies.push_back(addBox(world, {0, 10, 0}, {0.1f, 0.1f, 0.1f}));
    for (int i = 0; i < 3; ++i) {
      BodyDesc rod;
      rod.shape = BoxShape{{0.1f, 0.5f, 0.1f}, {}};
      rod.kind = BodyKind::Rigid;
      rod.position = {0, 9.5f - i, 0};  // tops at 10, 9, 8
      bodies.push_back(world.add(rod));
    }
    joints.push_back(world.connectHinge(bodies[0], bodies[1], {0, 0, 0}, {0, 0, 1}));
    joints.push_back(world.connectHinge(bodies[1], bodies[2], {0, -0.5f, 0}, {0, 0, 1}));
    joints.push_back(world.connectHinge(bodies[2], bodies[3], {0, -0.5f, 0}, {0, 0, 1}));
  }
  glm::vec3 at(int body, glm::vec3 local) const {
    const Pose p = world.pose(bodies[body]);
    return p.position + p.rotation * local;
  }
};

TEST(PhysicsHinge, ChainOfFourBodiesHasThreeJointsThatHold) {
  Chain c;
  EXPECT_EQ(c.world.jointCount(), 3u);
  EXPECT_EQ(std::set<JointId>(c.joints.begin(), c.joints.end()).size(), 3u);
  EXPECT_EQ(std::count(c.joints.begin(), c.joints.end(), kNoJoint), 0);
  c.world.setLinearVelocity(c.bodies[3], {3, 0, 0});
  float swing = 0;
  for (int i = 0; i < 150; ++i) {
    c.world.step(kStep);
    swing = std::max(swing, std::abs(c.at(3, {0, -0.5f, 0}).x));
    // Each rod's top stays on the pivot at the bottom of the one above.
    EXPECT_LT(glm::distance(c.at(0, {0, 0, 0}), c.at(1, {0, 0.5f, 0})), 0.02f);
    EXPECT_LT(glm::distance(c.at(1, {0, -0.5f, 0}), c.at(2, {0, 0.5f, 0})), 0.02f);
    EXPECT_LT(glm::distance(c.at(2, {0, -0.5f, 0}), c.at(3, {0, 0.5f, 0})), 0.02f);
    // Hinges about z keep the swing in the xy plane.
    EXPECT_NEAR(c.at(3, {0, -0.5f, 0}).z, 0, 1e-3f);
  }
  EXPECT_GT(swing, 0.5f) << "the push should swing the chain";
}

TEST(PhysicsHinge, DisconnectingOrRemovingFreesTheBodiesBelow) {
  Chain c;
  c.world.disconnect(c.joints[2]);
  EXPECT_EQ(c.world.jointCount(), 2u);
  c.world.remove(c.bodies[1]);  // takes the two joints that hold it
  EXPECT_EQ(c.world.jointCount(), 0u);
  for (int i = 0; i < 50; ++i) c.world.step(kStep);
  // Both loose rods fall freely for 1 s: 9.81 / 2 = 4.9 m below their start.
  EXPECT_NEAR(c.world.pose(c.bodies[2]).position.y, 8.5f - 4.905f, 0.1f);
  EXPECT_NEAR(c.world.pose(c.bodies[3]).position.y, 7.5f - 4.905f, 0.1f);
}

TEST(PhysicsWorldSetup, InvalidDescriptionsAreRefused) {
  PhysicsWorld world;
  BodyDesc badLayer;
  badLayer.layer = 32;
  BodyDesc massless;
  massless.kind = BodyKind::Rigid;
  massless.mass = 0;
  BodyDesc boxCharacter;
  boxCharacter.kind = BodyKind::Character;
  BodyDesc flatCapsule;
  flatCapsule.shape = CapsuleShape{0.5f, 0.5f, {}};
  for (const BodyDesc& d : {badLayer, massless, boxCharacter, flatCapsule})
    EXPECT_EQ(world.add(d), kNoBody);
  EXPECT_NE(world.add(BodyDesc{}), kNoBody);
}

}  // namespace
}  // namespace engine
