// Hand placement from the reference set of the character's state, and hinge chains.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/HingeJointConnection.h"
#include "camera/IKControl.h"
#include "platform/animation/Animator.h"
#include "platform/world/BoxCollider.h"
#include "platform/world/HingeJoint.h"
#include "platform/world/PhysicsSystem.h"
#include "platform/world/RigidBody.h"
#include "support/TestEngine.h"

namespace {

using engine::AvatarIKGoal;
using engine::Vec3;

void expectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

// Each check runs one frame and then reads what that frame left on the gun and the animator. Only
// playerState changes between the first two checks, so the move from set 0 to set 1 has no other
// cause.
TEST(IKControl, SwitchingToAimingPosesFromTheSecondSet) {
  testing_support::TestEngine t;
  auto* player = t.engine.createObject("Cat");
  player->setActive(false);  // wired up first: the animator is fetched when IKControl is created
  auto* animator = player->addComponent<engine::Animator>();
  auto* gun = t.engine.createObject("Gun", player);
  // Two reference sets, told apart by their places and turns.
  std::vector<IKPointsClass> sets(2);
  for (int i = 0; i < 2; ++i) {
    // k is 1 for the first set and 2 for the second. The gun pose is then x = 1, yaw 30 or x = 2,
    // yaw 60, so neither set can pass for the other or for an untouched gun at zero.
    const float k = float(i + 1);
    // The pose shares the gun's parent, so the local position and angles of the two can be
    // compared directly. The hand targets below have no parent, so their world positions are the
    // numbers set here.
    auto* pose = t.engine.createObject("GunPose" + std::to_string(i), player);
    pose->setLocalPosition({k, 0, 0});
    pose->setLocalEulerAngles({0, 30 * k, 0});
    auto* left = t.engine.createObject("Left" + std::to_string(i));
    left->setPosition({-k, 1, 0});
    auto* right = t.engine.createObject("Right" + std::to_string(i));
    right->setPosition({k, 1, 0});
    sets[std::size_t(i)].GunTransform = pose;
    sets[std::size_t(i)].leftHand = left;
    sets[std::size_t(i)].rightHand = right;
  }
  // On the animator's object: the IK pass reaches the behaviours there.
  auto* ik = player->addComponent<IKControl>();
  ik->player = player;
  ik->Gun = gun;
  ik->IKPoints = sets;
  ik->ikActive = true;
  player->setActive(true);
  EXPECT_EQ(ik->animator.get(), animator);

  // Takes the set's index and rebuilds its expected values from the same k as the setup loop:
  // index 1 gives k = 2, the left hand at (-2, 1, 0) and the right at (2, 1, 0).
  auto expectSet = [&](int i) {
    const float k = float(i + 1);
    EXPECT_EQ(ik->ClassNum, i);
    expectNear(gun->localPosition(), {k, 0, 0});
    expectNear(gun->localEulerAngles(), {0, 30 * k, 0});
    expectNear(animator->getIKPosition(AvatarIKGoal::LeftHand), {-k, 1, 0});
    expectNear(animator->getIKPosition(AvatarIKGoal::RightHand), {k, 1, 0});
  };
  t.frames(1, 0.02);  // one physics step, then the animation pass
  expectSet(0);
  for (AvatarIKGoal g : {AvatarIKGoal::RightHand, AvatarIKGoal::LeftHand, AvatarIKGoal::RightFoot, AvatarIKGoal::LeftFoot}) {
    EXPECT_EQ(animator->getIKPositionWeight(g), 1.0f);
    EXPECT_EQ(animator->getIKRotationWeight(g), 1.0f);
  }

  ik->playerState = PlayerState::Aiming;
  t.frames(1, 0.02);
  expectSet(1);

  // IK off: only the right hand lets go; the others keep their weights.
  ik->ikActive = false;
  t.frames(1, 0.02);
  EXPECT_EQ(animator->getIKPositionWeight(AvatarIKGoal::RightHand), 0.0f);
  EXPECT_EQ(animator->getIKRotationWeight(AvatarIKGoal::RightHand), 0.0f);
  EXPECT_EQ(animator->getIKPositionWeight(AvatarIKGoal::LeftHand), 1.0f);
  EXPECT_EQ(animator->getIKPositionWeight(AvatarIKGoal::LeftFoot), 1.0f);
}

// The test never fills Objects or connectedBody itself: both must come from the component, which
// has only the chain's children to work from.
TEST(HingeJointConnection, FourChildrenMakeThreeLinks) {
  testing_support::TestEngine t;
  auto* chain = t.engine.createObject("Chain");
  // Kept inactive until all four children and their bodies and hinges are in place, so the
  // component starts on a complete chain.
  chain->setActive(false);
  std::vector<engine::SceneObject*> links;
  for (int i = 0; i < 4; ++i) {
    auto* link = t.engine.createObject("Link" + std::to_string(i), chain);
    // Links hang 1 m apart and the boxes are 0.9 m tall, which leaves a 0.1 m gap. The anchor at
    // -0.5 lies in the middle of it: link 0 at y = 0 hinges at -0.5, halfway to link 1 at -1.
    link->setLocalPosition({0, -float(i), 0});
    link->addComponent<engine::BoxCollider>()->size = {0.1f, 0.9f, 0.1f};
    link->addComponent<engine::RigidBody>()->isKinematic = i == 0;  // the first holds the chain up
    if (i < 3) link->addComponent<engine::HingeJoint>()->anchor = {0, -0.5f, 0};  // all but the last
    links.push_back(link);
  }
  auto* connection = chain->addComponent<HingeJointConnection>();
  chain->setActive(true);
  t.frames(1, 0.02);

  // Fatal, because the loop below indexes Objects directly.
  ASSERT_EQ(connection->Objects.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(links[std::size_t(i)]->name);
    EXPECT_EQ(connection->Objects[std::size_t(i)].get(), links[std::size_t(i)]);
    auto* hinge = links[std::size_t(i)]->getComponent<engine::HingeJoint>();
    EXPECT_EQ(hinge->connectedBody.get(), links[std::size_t(i) + 1]->getComponent<engine::RigidBody>());
  }
  t.frames(1, 0.02);
  // The loop above checked the components' fields; this counts the joints in the physics world
  // after a further step. Four would mean a link joined twice or the last one joined too.
  EXPECT_EQ(engine::physicsOf(t.engine).world().jointCount(), 3u);  // 0-1, 1-2, 2-3
}
