// Drag rotation: inertia after release, and the object's own spin paused until 4 s after the
// last release.
#include <gtest/gtest.h>

#include <cmath>

#include "camera/CameraTypes.h"
#include "camera/TouchControl.h"
#include "effects/AnimationScript.h"
#include "platform/render/Camera.h"
#include "support/TestEngine.h"

namespace {

struct TouchFixture : ::testing::Test {
  testing_support::TestEngine t;
  engine::SceneObject* showcase = nullptr;
  TouchControl* touch = nullptr;
  AnimationScript* spin = nullptr;

  void SetUp() override {
    registerCameraTypes(t.engine.types());  // scheduled calls find their operations by type
    auto* cam = t.engine.createObject("Main Camera");
    cam->tag = "MainCamera";  // unturned: its up vector's y is 1
    cam->addComponent<engine::Camera>();
    showcase = t.engine.createObject("Showcase");
    spin = showcase->addComponent<AnimationScript>();
    touch = showcase->addComponent<TouchControl>();
    t.frames(1);
  }
  // Turned about the vertical only: the heading of its forward vector.
  float yaw() const {
    const engine::Vec3 f = showcase->forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }
  double now() { return t.engine.time().gameTime(); }
  void runUntil(double gameTime) {
    while (now() + 1e-9 < gameTime) t.frames(1);
  }
};

}  // namespace

TEST_F(TouchFixture, AFlickKeepsTurningAndSlowsDown) {
  auto& in = t.engine.input();
  touch->onPointerDown();
  in.setPointerButton(0, true);
  touch->onPointerDrag();
  // 100 px left in one frame: "Mouse X" = -10, so theSpeed.x = 10. At 60 fps the average takes
  // min(1, 200 / 60) = all of it, and the object turns 10 degrees this frame.
  in.movePointer(in.pointerPosition() + engine::Vec2(-100, 0));
  t.frames(1);
  EXPECT_FLOAT_EQ(touch->avgSpeed.x, 10.0f);
  EXPECT_NEAR(std::fabs(yaw()), 10.0f, 1e-3f);

  in.setPointerButton(0, false);
  touch->onPointerUp();
  // Each frame after release keeps 1 - 1/60 of the speed (lerpSpeed 1): about 1.7 % lost.
  const float keep = 1.0f - 1.0f / 60.0f;
  float expectedSpeed = 10, expectedYaw = 10;
  for (int frame = 1; frame <= 10; ++frame) {
    t.frames(1);
    expectedSpeed *= keep;
    expectedYaw += expectedSpeed;  // turned per frame, not scaled by the frame time
    EXPECT_FALSE(touch->isDragging);
    EXPECT_NEAR(touch->theSpeed.x, expectedSpeed, 1e-4f) << "frame " << frame;
  }
  EXPECT_NEAR(std::fabs(yaw()), expectedYaw, 1e-2f);  // 10 + 9.83 + ... = 101.3 degrees
}

TEST_F(TouchFixture, TheSpinResumesFourSecondsAfterTheLastRelease) {
  EXPECT_TRUE(spin->enabled());
  runUntil(0.5);
  touch->onPointerDown();
  EXPECT_FALSE(spin->enabled());
  runUntil(1.0);
  touch->onPointerUp();  // alone, this would bring the spin back at 5 s
  runUntil(2.0);
  touch->onPointerDown();  // cancels that
  runUntil(3.0);
  touch->onPointerUp();  // back at 3 + 4 = 7 s
  runUntil(5.5);
  EXPECT_FALSE(spin->enabled());
  runUntil(6.9);
  EXPECT_FALSE(spin->enabled());
  runUntil(7.05);
  EXPECT_TRUE(spin->enabled());
}
