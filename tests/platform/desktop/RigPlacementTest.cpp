#include <gtest/gtest.h>

#include "platform/core/EngineTypes.h"
#include "platform/desktop/RigPlacement.h"
#include "platform/rig/FreeLookRig.h"
#include "support/TestEngine.h"

namespace {

using engine::Vec3;

struct RigCase {
  const char* what;
  engine::RigBindingMode mode;
  float yaw, pitch, targetHeading;
  Vec3 expected;  // camera position for a target at (1, 0, 2), distance 4
};

class DesktopRig : public testing::TestWithParam<RigCase> {};

// From behind the target (-z) at yaw 0; yaw 90 swings round to its left (-x); pitch 30 lifts
// the camera by 4 sin 30 = 2 and pulls it in to 4 cos 30 = 3.4641; pitch past the rig's
// 70 degree limit stops at 70: 4 sin 70 = 3.7588 up, 4 cos 70 = 1.3681 back. Lock-to-target
// adds the target's heading (90: facing +x, so behind it is -x); world space ignores it.
INSTANTIATE_TEST_SUITE_P(
    Desktop, DesktopRig,
    testing::Values(RigCase{"behind", engine::RigBindingMode::WorldSpace, 0, 0, 0, {1, 0, -2}},
                    RigCase{"yaw", engine::RigBindingMode::WorldSpace, 90, 0, 0, {-3, 0, 2}},
                    RigCase{"pitch", engine::RigBindingMode::WorldSpace, 0, 30, 0, {1, 2, 2 - 3.4641016f}},
                    RigCase{"clamped", engine::RigBindingMode::WorldSpace, 0, 89, 0, {1, 3.7587705f, 2 - 1.3680806f}},
                    RigCase{"world ignores heading", engine::RigBindingMode::WorldSpace, 0, 0, 90, {1, 0, -2}},
                    RigCase{"locked follows heading", engine::RigBindingMode::LockToTarget, 0, 0, 90, {-3, 0, 2}},
                    RigCase{"locked adds yaw", engine::RigBindingMode::LockToTarget, 90, 0, 90, {1, 0, 6}}),
    [](const auto& info) {
      std::string n = info.param.what;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST_P(DesktopRig, OrbitsTheTarget) {
  testing_support::TestEngine t;
  registerEngineTypes(t.engine.types());
  auto* target = t.engine.createObject("Cat");
  target->setPosition({1, 0, 2});
  target->setRotation(engine::quatFromEulerDegrees({0, GetParam().targetHeading, 0}));
  auto* cam = t.engine.createObject("Cam");
  auto* rig = cam->addComponent<engine::FreeLookRig>();
  rig->target = target;
  rig->distance = 4;
  rig->minPitch = -10;
  rig->maxPitch = 70;
  rig->yaw = GetParam().yaw;
  rig->pitch = GetParam().pitch;
  rig->bindingMode = GetParam().mode;
  engine::placeRigs(t.engine);
  const Vec3 p = cam->position();
  EXPECT_NEAR(glm::distance(p, GetParam().expected), 0, 1e-4f) << GetParam().what << ": at " << p.x << "," << p.y << "," << p.z;
  // And it faces the target.
  EXPECT_NEAR(glm::dot(cam->forward(), glm::normalize(target->position() - p)), 1, 1e-4f) << GetParam().what;
}

TEST(DesktopRig, WithoutATargetTheCameraStays) {
  testing_support::TestEngine t;
  registerEngineTypes(t.engine.types());
  auto* cam = t.engine.createObject("Cam");
  cam->setPosition({5, 5, 5});
  cam->addComponent<engine::FreeLookRig>();
  engine::placeRigs(t.engine);
  EXPECT_EQ(cam->position(), Vec3(5, 5, 5));
}

}  // namespace
