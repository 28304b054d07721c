// The orbiting follow rig's camera point: behind and above the target for a positive pitch.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/rig/FreeLookRig.h"
#include "support/TestEngine.h"

TEST(FreeLookRig, PositivePitchPutsTheCameraAboveAndBehindTheTarget) {
  struct Case {
    engine::RigBindingMode mode;
    float targetYaw;
    engine::Vec3 expected;
  };
  // Distance 5, pitch 30, yaw 0: up 5 sin 30 = 2.5, back 5 cos 30 = 4.33 along -forward. In
  // world space the target's heading is ignored; locked to the target, a target turned 90°
  // (facing +x) puts the camera on -x.
  const float back = 5.0f * std::cos(glm::radians(30.0f));
  const Case cases[] = {
      {engine::RigBindingMode::WorldSpace, 90, {0, 2.5f, -back}},
      {engine::RigBindingMode::LockToTarget, 0, {0, 2.5f, -back}},
      {engine::RigBindingMode::LockToTarget, 90, {-back, 2.5f, 0}},
  };
  for (const auto& c : cases) {
    testing_support::TestEngine t;
    auto* target = t.engine.createObject("Cat");
    target->setEulerAngles({0, c.targetYaw, 0});
    auto* rig = t.engine.createObject("Rig")->addComponent<engine::FreeLookRig>();
    rig->target = target;
    rig->distance = 5;
    rig->pitch = 30;
    rig->yaw = 0;
    rig->bindingMode = c.mode;
    const engine::Vec3 p = rig->cameraPosition();
    EXPECT_NEAR(p.x, c.expected.x, 1e-3f) << int(c.mode) << " " << c.targetYaw;
    EXPECT_NEAR(p.y, c.expected.y, 1e-3f) << int(c.mode) << " " << c.targetYaw;
    EXPECT_NEAR(p.z, c.expected.z, 1e-3f) << int(c.mode) << " " << c.targetYaw;
  }
}
