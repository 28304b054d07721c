// Hinge joints keep a chain of rigid links hanging from a fixed body.
#include <gtest/gtest.h>

#include "WorldTestScene.h"
#include "platform/world/HingeJoint.h"
#include "platform/world/PhysicsSystem.h"
#include "platform/world/RigidBody.h"

using worldtest::Vec3;

TEST(HingeJoint, AChainOfFourChildrenHangsTogether) {
  worldtest::World w;
  // A kinematic anchor with four 1 m links below it, each hinged at its top (anchor y = +0.5) to
  // the one above: link i is centred at y = -1 - i, so every hinge sits 0.5 m above its centre.
  auto* chain = w.engine.createObject("Chain");
  chain->setActive(false);
  chain->addComponent<engine::BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
  chain->addComponent<engine::RigidBody>()->isKinematic = true;
  engine::RigidBody* above = chain->getComponent<engine::RigidBody>();
  std::vector<engine::SceneObject*> links;
  for (int i = 0; i < 4; ++i) {
    auto* link = w.engine.createObject("Link" + std::to_string(i), chain);
    link->setLocalPosition({0, -1.0f - float(i), 0});
    link->addComponent<engine::BoxCollider>()->size = {0.1f, 0.9f, 0.1f};
    auto* rb = link->addComponent<engine::RigidBody>();
    auto* hinge = link->addComponent<engine::HingeJoint>();
    hinge->connectedBody = above;
    hinge->anchor = {0, 0.5f, 0};
    hinge->axis = {1, 0, 0};
    above = rb;
    links.push_back(link);
  }
  // A push on the last link makes the chain swing, so the joints carry real loads.
  chain->setActive(true);
  w.steps(1);
  ASSERT_EQ(engine::physicsOf(w.engine).world().jointCount(), 4u);
  links[3]->getComponent<engine::RigidBody>()->setVelocity({0, 0, 2});
  w.steps(100);

  EXPECT_EQ(engine::physicsOf(w.engine).world().jointCount(), 4u);
  // Free links would have fallen 0.5 * 9.81 * 2^2 = 19.6 m in these 2 s.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(links[i]->name);
    const Vec3 hingePoint = links[i]->transformPoint({0, 0.5f, 0});
    // Each link's hinge stays where the previous one's foot (or the anchor's point) is.
    const Vec3 expectedHinge = i == 0 ? chain->transformPoint({0, -0.5f, 0}) : links[i - 1]->transformPoint({0, -0.5f, 0});
    EXPECT_LT(glm::distance(hingePoint, expectedHinge), 0.05f);
    // Half a link above the hinge and half below it: a centre is at most 1 m under the one above.
    const Vec3 prev = i == 0 ? chain->position() : links[i - 1]->position();
    EXPECT_GT(links[i]->position().y, prev.y - 1.0f - 0.05f);
  }
  EXPECT_GT(std::abs(links[3]->position().z), 0.05f);  // it did swing
}
