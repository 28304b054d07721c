// Where a press goes: a collider whose behaviours listen for the pointer takes it; anywhere
// else in the world a drag turns the follow rig; the on-screen joystick and jump button hold
// their fingers while a body can be steered.
#include <gtest/gtest.h>

#include "platform/EngineTypes.h"
#include "platform/input/PointerRouter.h"
#include "platform/render/Camera.h"
#include "platform/rig/FreeLookRig.h"
#include "platform/world/WorldTestScene.h"

namespace {

using engine::PointerRouter;
using engine::Vec2;
using engine::Vec3;

class Pressable : public engine::Behaviour {
 public:
  std::vector<std::string>* log = nullptr;
  void onPointerDown() override { log->push_back("down"); }
  void onPointerDrag() override { log->push_back("drag"); }
  void onPointerUp() override { log->push_back("up"); }
};

// A camera at the origin looking along +z over a 1280x720 screen: its centre pixel looks at
// the listening box 5 m ahead, the left quarter at a plain wall further off to the left.
struct RouterFixture : testing::Test {
  worldtest::World w;
  engine::FreeLookRig* rig = nullptr;
  std::vector<std::string> heard;
  const Vec2 centre{640, 360}, leftQuarter{160, 360};

  void SetUp() override {
    registerEngineTypes(w.engine.types());
    w.engine.device().setScreenSize({1280, 720});
    w.box("Wall", {-12, 0, 10}, {10, 10, 1});
    w.box("Box", {0, 0, 5}, {1, 1, 1})->object().addComponent<Pressable>()->log = &heard;
    auto* cam = w.engine.createObject("Cam");
    cam->addComponent<engine::Camera>();
    // A rig with no target turns but does not move the camera.
    rig = w.engine.createObject("Rig")->addComponent<engine::FreeLookRig>();
    w.steps(1);
  }
  // Reference pixels for a screen pixel of the 1280x720 screen (the canvas is 1.5 times larger).
  static Vec2 ref(Vec2 pixel) { return pixel * 1.5f; }
};

TEST_F(RouterFixture, AListeningColliderTakesThePressElsewhereTheDragTurnsTheRig) {
  auto& r = PointerRouter::of(w.engine);
  r.down(0, ref(centre), centre);
  r.endRound();
  r.move(0, ref(centre) + Vec2(100, 0));
  r.up(0, ref(centre) + Vec2(100, 0));
  EXPECT_EQ(heard, (std::vector<std::string>{"down", "drag", "up"}));
  EXPECT_EQ(rig->yaw, 0) << "a drag that began on the box moves no camera";

  heard.clear();
  r.down(0, ref(leftQuarter), leftQuarter);
  r.move(0, ref(leftQuarter) + Vec2(100, 40));
  r.up(0, ref(leftQuarter) + Vec2(100, 40));
  EXPECT_TRUE(heard.empty());
  EXPECT_NEAR(rig->yaw, 100 * PointerRouter::kOrbitPerPixel, 1e-4f) << "a drag over a plain wall turns the rig";
  EXPECT_NEAR(rig->pitch, 20 - 40 * PointerRouter::kOrbitPerPixel, 1e-4f) << "dragging up lowers the camera";
}

TEST_F(RouterFixture, TheJoystickHoldsItsFingersWhileABodyCanBeSteered) {
  auto& r = PointerRouter::of(w.engine);
  const Vec2 stick = engine::TouchJoystick::kStickCentre, jump = engine::TouchJoystick::kJumpCentre;
  r.down(1, stick, stick / 1.5f);
  EXPECT_EQ(w.engine.input().stick(), Vec2(0)) << "no body to steer: the controls are down";
  EXPECT_TRUE(w.engine.input().pointerButton(0)) << "so the finger is the pointer";
  r.up(1, stick);

  w.character("Cat", 0, -3);
  r.down(1, stick, stick / 1.5f);
  r.move(1, stick + Vec2(0, 80));
  EXPECT_NEAR(w.engine.input().stick().y, 0.5f, 1e-4f);
  EXPECT_FALSE(w.engine.input().pointerButton(0)) << "the thumb on the joystick is not the pointer";
  r.down(2, jump, jump / 1.5f);
  EXPECT_TRUE(w.engine.input().key("Space"));
  r.up(2, jump);
  EXPECT_FALSE(w.engine.input().key("Space"));
  EXPECT_NEAR(w.engine.input().stick().y, 0.5f, 1e-4f) << "lifting the jump thumb leaves the stick";
  r.up(1, stick + Vec2(0, 80));
  EXPECT_EQ(w.engine.input().stick(), Vec2(0));
  EXPECT_EQ(rig->yaw, 0);
}

}  // namespace
