/*
 * Checks that the knob is drawn at its rest position plus the stick times Range, with the offset
 * held to a circle of that radius.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/StickKnob.h"
#include "platform/ui/Widgets.h"
#include "support/TestEngine.h"

namespace {

using engine::Vec2;

TEST(StickKnob, FollowsTheStickFromItsRestAndStaysOnTheRing) {
  testing_support::TestEngine t;
  auto* base = t.engine.createObject("Joystick");
  auto* knob = t.engine.createObject("Knob", base)->addComponent<engine::Image>();
  knob->anchoredPosition = {10, 20};
  auto* s = base->addComponent<StickKnob>();
  s->Knob = engine::Ref<engine::Image>(knob);
  s->Range = 90;
  struct Case {
    Vec2 stick, at;
  } cases[] = {
      {{0, 0}, {10, 20}},
      {{0.5f, 0}, {55, 20}},
      {{0, -1}, {10, -70}},
      {{1, 1}, {10 + 90 / std::sqrt(2.0f), 20 + 90 / std::sqrt(2.0f)}},  // both keys of a diagonal
  };
  // The cases share one knob, so each also shows that offsets start from the rest, not the last
  // position. Stick 0.5 gives 10 + 0.5 * 90 = 55; the diagonal, 1.41 long, is cut to 1, about 63.6
  // per axis.
  for (const auto& c : cases) {
    t.engine.input().setStick(c.stick);
    t.frames(1);
    EXPECT_NEAR(knob->anchoredPosition.x, c.at.x, 1e-3) << c.stick.x << "," << c.stick.y;
    EXPECT_NEAR(knob->anchoredPosition.y, c.at.y, 1e-3) << c.stick.x << "," << c.stick.y;
  }
}

}  // namespace
