// Tweens of scale and rotation: easing curves, exact ends, pausing, destroyed objects.
#include <gtest/gtest.h>

#include "platform/core/AccessOptions.h"
#include "platform/tween/TweenSystem.h"
#include "support/TestEngine.h"

namespace {

// Penner's bounce-out, written out here so the test does not lean on the curve it checks.
float bounceOutReference(float t) {
  const float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

TEST(Tweens, BounceOutScaleFollowsTheCurveAndEndsExactly) {
  testing_support::TestEngine t;
  auto* box = t.engine.createObject("Box");
  box->setLocalScale(engine::Vec3(0));
  int completed = 0;
  engine::Tweens::of(t.engine).tweenScale(box, engine::Vec3(0.75f), 1.0f, engine::Ease::OutBounce, [&] { ++completed; });

  float highest = 0;
  for (int i = 0; i < 30; ++i) {
    t.frames(1);
    highest = std::max(highest, box->localScale().x);
  }
  // Half way: 0.75 x bounceOut(0.5) = 0.75 x (7.5625 x (0.5 - 1.5/2.75)^2 + 0.75) = 0.57421875.
  // The curve is sampled to the millisecond: its slope here (0.5 per s) allows 5e-4.
  EXPECT_NEAR(0.75f * bounceOutReference(0.5f), 0.57421875f, 1e-6);
  EXPECT_NEAR(box->localScale().x, 0.57421875f, 1e-3);
  EXPECT_EQ(box->localScale().y, box->localScale().x);
  EXPECT_EQ(completed, 0);

  for (int i = 0; i < 31; ++i) {
    t.frames(1);
    highest = std::max(highest, box->localScale().x);
  }
  EXPECT_EQ(box->localScale(), engine::Vec3(0.75f));  // exactly, not nearly
  EXPECT_EQ(completed, 1);
  EXPECT_LE(highest, 0.75f);  // bounce-out never overshoots
  t.frames(30);
  EXPECT_EQ(completed, 1);
}

TEST(Tweens, RotationTakesTheShortWayWhenAsked) {
  struct Case {
    bool shortest;
    float expectedMidYaw;  // linear, half way from 350 to 10 degrees
  };
  const Case cases[] = {
      {true, 0},     // 350 -> 370: half way is 360 = 0
      {false, 180},  // 350 -> 10 backwards: half way is 180
  };
  for (const auto& c : cases) {
    testing_support::TestEngine t;
    auto* door = t.engine.createObject("Door");
    door->setLocalEulerAngles(engine::Vec3(0, 350, 0));
    engine::Tweens::of(t.engine).tweenLocalRotation(door, engine::Vec3(0, 10, 0), 1.0f, engine::Ease::Linear, c.shortest);
    t.frames(30);
    const engine::Quat expected = engine::quatFromEulerDegrees(engine::Vec3(0, c.expectedMidYaw, 0));
    EXPECT_NEAR(std::fabs(glm::dot(door->localRotation(), expected)), 1.0f, 1e-4) << "shortest=" << c.shortest;
    t.frames(31);
    const engine::Quat end = engine::quatFromEulerDegrees(engine::Vec3(0, 10, 0));
    EXPECT_NEAR(std::fabs(glm::dot(door->localRotation(), end)), 1.0f, 1e-6) << "shortest=" << c.shortest;
  }
}

TEST(Tweens, PauseAllHoldsOnlyThatObjectAndDestroyedObjectsDropTheirs) {
  testing_support::TestEngine t;
  auto& tw = engine::Tweens::of(t.engine);
  auto* a = t.engine.createObject("A");
  auto* b = t.engine.createObject("B");
  auto* c = t.engine.createObject("C");
  int cDone = 0;
  tw.tweenScale(a, engine::Vec3(2), 1.0f, engine::Ease::Linear);
  tw.tweenScale(b, engine::Vec3(2), 1.0f, engine::Ease::Linear);
  tw.tweenScale(c, engine::Vec3(2), 1.0f, engine::Ease::Linear, [&] { ++cDone; });
  t.frames(15);  // a quarter: 1.25
  tw.pauseAll(a);
  c->destroy();
  t.frames(15);  // b reaches half way (1.5); a holds at 1.25
  EXPECT_NEAR(a->localScale().x, 1.25f, 1e-3);
  EXPECT_NEAR(b->localScale().x, 1.5f, 1e-3);
  EXPECT_EQ(tw.countOf(a), 1);
  tw.playAll(a);
  t.frames(15);
  EXPECT_NEAR(a->localScale().x, 1.5f, 1e-3);
  EXPECT_EQ(cDone, 0);  // dropped with its object, never completed
}

TEST(Tweens, PunchScaleSwingsAndComesBack) {
  testing_support::TestEngine t;
  auto* coin = t.engine.createObject("Coin");
  engine::Tweens::of(t.engine).punchScale(coin, engine::Vec3(0.5f), 0.5f, 4, 1.0f, 2);  // two passes of 0.5 s
  float most = 1, least = 1;
  for (int i = 0; i < 59; ++i) {
    t.frames(1);
    most = std::max(most, coin->localScale().x);
    least = std::min(least, coin->localScale().x);
  }
  EXPECT_GT(most, 1.2f);   // first swing: about 1 + 0.5 x (1 - 1/16)
  EXPECT_LT(least, 0.8f);  // elasticity 1: as far to the other side
  EXPECT_EQ(engine::Tweens::of(t.engine).countOf(coin), 1);  // second pass still running
  t.frames(3);
  EXPECT_EQ(coin->localScale(), engine::Vec3(1));
  EXPECT_EQ(engine::Tweens::of(t.engine).countOf(coin), 0);
}

// Reduced motion: a 1 s linear scale takes 2 s (half way at 1 s: 0.5 of the way), a rotation
// likewise, and a punch, which only shakes, is not played at all.
TEST(Tweens, ReducedMotionSlowsTweensAndDropsPunches) {
  testing_support::TestEngine t;
  engine::AccessOptions::of(t.engine).reducedMotion = true;
  auto* box = t.engine.createObject("Box");
  box->setLocalScale(engine::Vec3(1));
  int done = 0;
  auto& tweens = engine::Tweens::of(t.engine);
  tweens.tweenScale(box, engine::Vec3(3), 1.0f, engine::Ease::Linear, [&] { ++done; });
  auto* door = t.engine.createObject("Door");
  tweens.tweenLocalRotation(door, engine::Vec3(0, 90, 0), 1.0f, engine::Ease::Linear);
  t.frames(60);
  EXPECT_NEAR(box->localScale().x, 2.0f, 0.05f);  // 1 + 2 x (1 s / 2 s)
  EXPECT_NEAR(door->localEulerAngles().y, 45.0f, 1.5f);
  EXPECT_EQ(done, 0);
  t.frames(61);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(box->localScale(), engine::Vec3(3));

  auto* badge = t.engine.createObject("Badge");
  badge->setLocalScale(engine::Vec3(1));
  EXPECT_EQ(tweens.punchScale(badge, engine::Vec3(0.25f), 2.0f, 2, 0.75f, -1), engine::TweenId(0));
  t.frames(30);
  EXPECT_EQ(badge->localScale(), engine::Vec3(1));
  EXPECT_EQ(tweens.countOf(badge), 0);

  // Switched back: the same calls move as written.
  engine::AccessOptions::of(t.engine).reducedMotion = false;
  EXPECT_NE(tweens.punchScale(badge, engine::Vec3(0.25f), 2.0f, 2, 0.75f, -1), engine::TweenId(0));
  t.frames(15);
  EXPECT_NE(badge->localScale(), engine::Vec3(1));
}
