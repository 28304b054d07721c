// The locomotion controller obeys the player only while the on-screen joystick is the player's:
// each way a cutscene or a level script takes the controls away stops the stick and the jump.
#include <gtest/gtest.h>

#include <functional>

#include <glm/geometric.hpp>

#include "../world/WorldTestScene.h"
#include "platform/locomotion/CatLocomotion.h"
#include "platform/ui/Widgets.h"

namespace {

struct Controls {
  engine::SceneObject* panel;
  engine::SceneObject* joystick;
};

TEST(CatLocomotion, InputCountsOnlyWhileTheJoystickIsThePlayers) {
  struct Case {
    const char* name;
    std::function<void(Controls&)> takeAway;  // null: the controls stay
    bool linked;                              // the joystick field is set
    bool obeys;
  } cases[] = {
      {"shown", nullptr, true, true},
      {"no joystick set", nullptr, false, true},
      {"panel hidden", [](Controls& c) { c.panel->setActive(false); }, true, false},
      {"joystick hidden", [](Controls& c) { c.joystick->setActive(false); }, true, false},
      {"canvas disabled", [](Controls& c) { c.panel->getComponent<engine::Canvas>()->enabled = false; }, true, false},
      {"faded out", [](Controls& c) { c.panel->getComponent<engine::CanvasGroup>()->alpha = 0; }, true, false},
      {"not interactable", [](Controls& c) { c.panel->getComponent<engine::CanvasGroup>()->interactable = false; }, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    worldtest::World w;
    w.ground();
    auto* body = w.character("Cat", 0, 0);
    auto* cat = &body->object();
    auto* loco = cat->addComponent<engine::CatLocomotion>();
    Controls controls{w.engine.createObject("Controls"), nullptr};
    controls.panel->addComponent<engine::Canvas>();
    controls.panel->addComponent<engine::CanvasGroup>();
    controls.joystick = w.engine.createObject("Joystick", controls.panel);
    controls.joystick->addComponent<engine::Image>();
    if (c.linked) loco->joystick = controls.joystick;
    w.steps(10);  // settle on the ground
    if (c.takeAway) c.takeAway(controls);
    EXPECT_EQ(loco->hasControls(), c.obeys);

    const engine::Vec3 start = cat->position();
    float rise = 0;
    w.engine.input().setStick({0, 1});
    w.engine.input().pressKey("Space");
    loco->Jump();  // the on-screen button too
    for (int i = 0; i < 30; ++i) {
      w.steps(1);
      w.engine.input().releaseKey("Space");
      rise = std::max(rise, cat->position().y - start.y);
    }
    const engine::Vec3 d = cat->position() - start;
    const float walked = glm::length(glm::vec2(d.x, d.z));
    if (c.obeys) {
      EXPECT_GT(walked, 0.5f);  // 0.5 s at the run speed of 4 m/s is 2 m
      EXPECT_GT(rise, 0.5f);    // a 1.2 m jump
    } else {
      EXPECT_LT(walked, 0.01f);
      EXPECT_LT(rise, 0.01f);
    }
  }
}

}  // namespace
