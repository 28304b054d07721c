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

#include "platform/EngineTypes.h"
#include "platform/world/WorldTestScene.h"

namespace {

using engine::Vec3;

struct RigCase {
  const char* what;
  engine::RigBindingMode mode;
  float yaw, pitch, targetHeading;
  Vec3 expected;  // camera position for a target at (1, 0, 2), distance 4
};

class RigInTheFrame : public testing::TestWithParam<RigCase> {};

// From behind the target (-z) at yaw 0; yaw 90 swings round to its left (-x); pitch 30 lifts
// the camera by 4 sin 30 = 2 and pulls it in to 4 cos 30 = 3.4641; pitch past the rig's
// 70 degree limit stops at 70: 4 sin 70 = 3.7588 up, 4 cos 70 = 1.3681 back. Lock-to-target
// adds the target's heading (90: facing +x, so behind it is -x); world space ignores it.
INSTANTIATE_TEST_SUITE_P(
    Orbit, RigInTheFrame,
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

// No renderer here: the engine's frame alone moves the camera onto its orbit, facing the target,
// and keeps it there as the target moves.
TEST_P(RigInTheFrame, TheFramePlacesTheCameraOnItsOrbit) {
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
  t.frames(1);
  const Vec3 p = cam->position();
  EXPECT_NEAR(glm::distance(p, GetParam().expected), 0, 1e-4f) << GetParam().what << ": at " << p.x << "," << p.y << "," << p.z;
  EXPECT_NEAR(glm::dot(cam->forward(), glm::normalize(target->position() - p)), 1, 1e-4f) << GetParam().what;
  target->setPosition({11, 0, 2});
  t.frames(1);
  EXPECT_NEAR(glm::distance(cam->position(), GetParam().expected + Vec3(10, 0, 0)), 0, 1e-4f) << GetParam().what << ": did not follow";
}

TEST(RigInTheFrame, WithoutATargetTheCameraStays) {
  testing_support::TestEngine t;
  registerEngineTypes(t.engine.types());
  auto* cam = t.engine.createObject("Cam");
  cam->setPosition({5, 5, 5});
  cam->addComponent<engine::FreeLookRig>();
  t.frames(2);
  EXPECT_EQ(cam->position(), Vec3(5, 5, 5));
}

// A wall between the cat and its orbit brings the camera in to 0.2 m before the wall (within a
// centimetre: the slanting lines to the corners of the picture hit through Bullet's approximate
// convex cast); the target's own collider does not.
// A box cat at the origin and a rig 6 m straight behind it (-z).
struct RigBehindCat {
  worldtest::World w;
  engine::SceneObject* cam = nullptr;
  engine::FreeLookRig* rig = nullptr;
  RigBehindCat() {
    registerEngineTypes(w.engine.types());
    auto* cat = w.box("Cat", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    cam = w.engine.createObject("Cam");
    rig = cam->addComponent<engine::FreeLookRig>();
    rig->target = &cat->object();
    rig->distance = 6;
    rig->pitch = 0;
  }
};

TEST(RigInTheFrame, AWallBetweenPullsTheCameraIn) {
  RigBehindCat s;
  auto& w = s.w;
  auto* cam = s.cam;
  w.steps(1);
  EXPECT_NEAR(cam->position().z, -6.0f, 1e-3f) << "only the cat's own body lies behind it";
  w.box("Wall", {0, 0, -3}, {4, 4, 1});  // its face towards the cat at z = -2.5
  w.steps(2);
  EXPECT_NEAR(cam->position().z, -2.3f, 0.01f);
  EXPECT_NEAR(cam->position().x, 0.0f, 1e-3f);
  // A rat passing between, on a layer the rig is not told to avoid, leaves the camera be.
  s.rig->obstacleLayers.bits = 1u << 0;
  auto* rat = w.box("Rat", {0, 0, -1.5f}, {0.4f, 0.4f, 0.4f});
  rat->object().layer = 10;
  w.steps(2);
  EXPECT_NEAR(cam->position().z, -2.3f, 0.01f) << "pulled in by a rat";
}

// A wall that leaves the line from the cat to the camera free but would cut the camera's
// picture (its edge just beside the camera's place) brings the camera in too; one farther
// off the line does not.
TEST(RigInTheFrame, AWallBesideTheCameraPullsItInBeforeThePictureEntersIt) {
  const struct {
    float edge;  // how far the wall's near face lies beside the line of sight
    bool pulled;
  } cases[] = {{0.15f, true}, {0.6f, false}};
  for (auto c : cases) {
    SCOPED_TRACE(c.edge);
    RigBehindCat s;
    s.w.box("Wall", {c.edge + 0.5f, 0, -5}, {1, 4, 6});  // from z = -2 to -8
    s.w.steps(2);
    if (c.pulled) {
      EXPECT_GT(s.cam->position().z, -3.0f);
      EXPECT_LT(s.cam->position().z, -2.0f);
    } else {
      EXPECT_NEAR(s.cam->position().z, -6.0f, 1e-3f);
    }
  }
}

// When the wall is gone the camera goes back out smoothly: never in one jump, never back in,
// and all the way out within a second or so. It circles and looks at a point above the cat.
TEST(RigInTheFrame, EasesBackOutWhenTheWallIsGone) {
  RigBehindCat s;
  auto& w = s.w;
  auto* cam = s.cam;
  s.rig->targetHeight = 0.5f;
  auto* wall = w.box("Wall", {0, 0.5f, -3}, {4, 4, 1});
  w.steps(2);
  EXPECT_NEAR(cam->position().z, -2.3f, 0.01f);
  wall->object().destroy();
  std::vector<float> zs;
  for (int i = 0; i < 75; ++i) {
    w.steps(1);
    zs.push_back(cam->position().z);
  }
  EXPECT_GT(zs.front(), -3.0f) << "jumped out in one frame";
  for (std::size_t i = 1; i < zs.size(); ++i) EXPECT_LE(zs[i], zs[i - 1] + 1e-5f) << "came back in at frame " << i;
  EXPECT_NEAR(zs.back(), -6.0f, 0.05f);
  EXPECT_NEAR(cam->position().y, 0.5f, 1e-3f);
  EXPECT_NEAR(glm::dot(cam->forward(), Vec3(0, 0, 1)), 1.0f, 1e-4f) << "not looking at the point above the cat";
}

}  // namespace
