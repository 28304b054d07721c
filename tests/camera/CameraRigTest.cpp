// The camera rigs' arithmetic: follow offsets in the target's axes, damped yaw the short way
// round, the clamped look pitch and the camera switcher's cycle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "camera/CameraController.h"
#include "camera/CameraIndexChange.h"
#include "camera/LookCamera.h"
#include "camera/SmoothFollowCamera.h"
#include "platform/render/Camera.h"
#include "support/TestEngine.h"

namespace {

using engine::Vec3;

void expectNear(const Vec3& actual, const Vec3& expected, float tol = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

// Degrees in [0, 360).
float wrap360(float a) {
  float m = std::fmod(a, 360.0f);
  return m < 0 ? m + 360.0f : m;
}

}  // namespace

TEST(CameraController, StartsAtTheFollowPointAndStepsTowardsTheGoal) {
  struct Case {
    const char* name;
    Vec3 targetPos;
    float targetYaw;
    bool useRotation;
    Vec3 expectedPos;  // after the start and one 0.02 s step
  };
  // Yaw 90 turns the target's forward to +x and its right to -z: the default offset (0, 2, -5)
  // is then 5 m along -x and 2 m up.
  const Case cases[] = {
      // Target at the origin facing +z: (0, 2, -5), already the goal, so the step keeps it.
      {"defaults", {0, 0, 0}, 0, true, {0, 2, -5}},
      // (10, 0, 0) - 5 * (1, 0, 0) + 2 * (0, 1, 0) = (5, 2, 0).
      {"turned target", {10, 0, 0}, 90, true, {5, 2, 0}},
      // Start in the target's axes, (5, 2, 0), then 5 * 0.02 = 0.1 of the way to the world
      // offset's goal (10, 2, -5): (5.5, 2, -0.5).
      {"world axes", {10, 0, 0}, 90, false, {5.5f, 2, -0.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestEngine t;
    auto* target = t.engine.createObject("Target");
    target->setPosition(c.targetPos);
    target->setEulerAngles({0, c.targetYaw, 0});
    auto* rig = t.engine.createObject("Cam")->addComponent<CameraController>();
    rig->target = target;
    rig->useRotation = c.useRotation;
    t.frames(1, 0.02);
    expectNear(rig->object().position(), c.expectedPos);
    // It looks straight at the target (lookAtOffset 0).
    const Vec3 towards = glm::normalize(c.targetPos - rig->object().position());
    EXPECT_NEAR(glm::dot(rig->object().forward(), towards), 1.0f, 1e-5f);
    EXPECT_EQ(CameraController::Static.get(), rig);
  }
}

TEST(CameraController, AFollowSpeedAboveOneStepSnapsToTheGoal) {
  testing_support::TestEngine t;
  auto* target = t.engine.createObject("Target");
  auto* rig = t.engine.createObject("Cam")->addComponent<CameraController>();
  rig->target = target;
  rig->followSpeed = 100;  // 100 * 0.02 = 2, clamped to 1
  t.frames(1, 0.02);
  target->setPosition({3, 0, 7});
  t.frames(1, 0.02);
  expectNear(rig->object().position(), {3, 2, 2});
}

TEST(SmoothFollowCamera, TurnsTheShortWayRound) {
  struct Case {
    float cameraYaw, targetYaw, expectedYaw;
  };
  // One frame of 1/60 s with rotationDamping 3 moves 3 / 60 = 0.05 of the shorter difference.
  const Case cases[] = {
      {350, 10, 351},  // +20 through 0, not -340 through 180
      {10, 350, 9},    // -20 through 0
      {0, 90, 4.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.cameraYaw) + " to " + std::to_string(c.targetYaw));
    testing_support::TestEngine t;
    auto* target = t.engine.createObject("Target");
    target->setEulerAngles({0, c.targetYaw, 0});
    auto* camObj = t.engine.createObject("Cam");
    camObj->setPosition({0, 5, -15});  // already at the wanted height: 0 + 5
    camObj->setEulerAngles({0, c.cameraYaw, 0});
    auto* follow = camObj->addComponent<SmoothFollowCamera>();
    follow->target = target;
    t.frames(1);
    const float yaw = glm::radians(c.expectedYaw);
    // 15 m behind the target along the new heading, at height 5.
    expectNear(camObj->position(), {-15 * std::sin(yaw), 5, -15 * std::cos(yaw)});
    EXPECT_NEAR(wrap360(camObj->eulerAngles().y), c.expectedYaw, 1e-3f);
  }
}

TEST(LookCamera, PitchStopsShortOfStraightUpAndDown) {
  testing_support::TestEngine t;
  auto* look = t.engine.createObject("Cam")->addComponent<LookCamera>();
  auto& in = t.engine.input();
  in.setPointerButton(1, true);
  auto drag = [&](float pixelsUp, int frames) {
    for (int i = 0; i < frames; ++i) {
      in.movePointer(in.pointerPosition() + engine::Vec2(0, pixelsUp));
      t.frames(1);
    }
  };
  const float sinLimit = std::sin(glm::radians(LookCamera::kMaxPitch));
  drag(10000, 10);  // 1000 axis units a frame, times 5: far past the top
  EXPECT_FLOAT_EQ(look->rotY, 89.5f);
  EXPECT_NEAR(look->object().forward().y, sinLimit, 1e-5f);
  EXPECT_GT(look->object().forward().z, 0.0f);  // still in front: it never passed vertical
  drag(-10000, 20);
  EXPECT_FLOAT_EQ(look->rotY, -89.5f);
  EXPECT_NEAR(look->object().forward().y, -sinLimit, 1e-5f);
  // No pitch is stored beyond the limit: 10 px up (1 unit, times 5) comes back at once.
  drag(10, 1);
  EXPECT_FLOAT_EQ(look->rotY, -84.5f);
  // Without the button nothing turns.
  in.setPointerButton(1, false);
  drag(10000, 3);
  EXPECT_FLOAT_EQ(look->rotY, -84.5f);
}

TEST(CameraIndexChange, CyclesThroughTheCamerasOneVisibleAtATime) {
  testing_support::TestEngine t;
  std::vector<engine::SceneObject*> objects;
  auto* switcher = t.engine.createObject("Switcher")->addComponent<CameraIndexChange>();
  for (int i = 0; i < 3; ++i) {
    auto* o = t.engine.createObject("Cam" + std::to_string(i));
    switcher->cameras.emplace_back(o->addComponent<engine::Camera>());
    objects.push_back(o);
  }
  auto visible = [&] {
    std::vector<int> shown;
    for (int i = 0; i < 3; ++i)
      if (objects[std::size_t(i)]->activeSelf()) shown.push_back(i);
    return shown;
  };
  t.frames(1);
  EXPECT_EQ(visible(), std::vector<int>{0});
  const int expected[] = {1, 2, 0, 1};
  for (int step = 0; step < 4; ++step) {
    SCOPED_TRACE("switch " + std::to_string(step + 1));
    if (step % 2 == 0) {
      // The C key going down.
      t.engine.input().pressKey("C");
      t.frames(1);
      t.engine.input().releaseKey("C");
      t.frames(1);  // held or released, no second switch
    } else {
      switcher->changeCamera();
    }
    EXPECT_EQ(switcher->currentCameraIndex, expected[step]);
    EXPECT_EQ(visible(), std::vector<int>{expected[step]});
  }
}
