// Procedural motion and the swing tween: the bob's phases and the swing timetable.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/AnimationScript.h"
#include "effects/EffectTypes.h"
#include "effects/Tweening.h"
#include "platform/tween/TweenSystem.h"
#include "support/TestEngine.h"

TEST(AnimationScript, BobsUpDownDownUpAroundItsStart) {
  testing_support::TestEngine t;
  auto* o = t.engine.createObject("Coin");
  auto* a = o->addComponent<AnimationScript>();
  a->isAnimated = true;
  a->isFloating = true;
  a->floatSpeed = 0.01f;  // metres per step
  a->floatRate = 0.09f;   // the 5th step of 0.02 s reaches 0.1 >= 0.09: 5 steps a phase, D = 0.05 m
  const float D = 0.05f;
  // Heights at the end of each phase: up, down, down, up, then the same again.
  const float expected[] = {D, 0, -D, 0, D, 0, -D, 0};
  for (int phase = 0; phase < 8; ++phase) {
    t.frames(5, 0.02);  // one physics step a frame
    EXPECT_NEAR(o->position().y, expected[phase], 1e-5f) << "phase " << phase + 1;
  }
}

TEST(AnimationScript, DoesNothingWhenNotAnimated) {
  testing_support::TestEngine t;
  auto* o = t.engine.createObject("Coin");
  auto* a = o->addComponent<AnimationScript>();
  a->isRotating = a->isFloating = a->isScaling = true;
  a->rotationAngle = {0, 90, 0};
  a->floatSpeed = 0.01f;
  a->endScale = engine::Vec3(2);
  t.frames(50, 0.02);
  EXPECT_EQ(o->position(), engine::Vec3(0));
  EXPECT_EQ(o->localScale(), engine::Vec3(1));
  EXPECT_EQ(o->localEulerAngles(), engine::Vec3(0));
}

namespace {

// When each swing began (a tween appeared on the object) and which way it went.
struct Swing {
  double at;
  bool outward;
};

std::vector<Swing> recordSwings(testing_support::TestEngine& t, engine::SceneObject* o, double until) {
  std::vector<Swing> swings;
  auto& tweens = engine::Tweens::of(t.engine);
  int before = 0;
  while (t.engine.time().gameTime() < until) {
    t.frames(1);
    const int now = tweens.countOf(o);
    // Started this frame: still near its start, 0 degrees when going out, 90 when coming back.
    if (now > before) swings.push_back({t.engine.time().gameTime(), o->localEulerAngles().y < 45});
    before = now;
  }
  return swings;
}

}  // namespace

TEST(Tweening, SwingsOutAndBackOnItsTimetable) {
  testing_support::TestEngine t;
  registerEffectTypes(t.engine.types());  // the swings are scheduled calls by name
  auto* o = t.engine.createObject("Sign");
  auto* tw = o->addComponent<Tweening>();
  tw->FistPosition = {0, 0, 0};
  tw->SecondPosition = {0, 90, 0};
  const auto swings = recordSwings(t, o, 32);
  // Out at 1 s and every 12 s after; back 2 s (the swing) + 3 s (the pause) later. The repeats
  // at 7, 19 and 31 s find the return swing running and do nothing.
  const Swing expected[] = {{1, true}, {6, false}, {13, true}, {18, false}, {25, true}, {30, false}};
  ASSERT_EQ(swings.size(), std::size(expected));
  for (std::size_t i = 0; i < swings.size(); ++i) {
    SCOPED_TRACE("swing " + std::to_string(i + 1));
    EXPECT_NEAR(swings[i].at, expected[i].at, 0.05);
    EXPECT_EQ(swings[i].outward, expected[i].outward);
  }
}

TEST(Tweening, StopMoveFreezesTheSwingForGood) {
  testing_support::TestEngine t;
  registerEffectTypes(t.engine.types());
  auto* o = t.engine.createObject("Sign");
  auto* tw = o->addComponent<Tweening>();
  tw->SecondPosition = {0, 90, 0};
  // 0.3 s into the first swing: out-back at 0.15 of the way is about 0.57, some 51 degrees.
  while (t.engine.time().gameTime() < 1.3) t.frames(1);
  tw->StopMove();
  const float frozen = o->localEulerAngles().y;
  EXPECT_GT(frozen, 10.0f);
  EXPECT_LT(frozen, 89.0f);
  while (t.engine.time().gameTime() < 40.0) t.frames(1);
  EXPECT_FLOAT_EQ(o->localEulerAngles().y, frozen);
}
