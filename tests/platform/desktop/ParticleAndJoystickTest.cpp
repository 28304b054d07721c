#include <gtest/gtest.h>

#include "platform/desktop/ParticleSim.h"
#include "platform/input/TouchJoystick.h"

namespace {

using engine::EmitterState;

struct ParticleCase {
  const char* name;
  double stoppedAt;
  double now;
  std::size_t cap;
  std::size_t alive;
};

class DesktopParticles : public testing::TestWithParam<ParticleCase> {};

// Rate 10 from t = 0, lifetime 1 s: particle k leaves at k / 10 and lives while
// now - 1 < k / 10 <= now, and is only emitted while k / 10 < stop.
INSTANTIATE_TEST_SUITE_P(Desktop, DesktopParticles,
                         testing::Values(
                             // 0.55 s: k = 0..5 have left.
                             ParticleCase{"early", -1, 0.55, 400, 6},
                             // 2.05 s: k = 11..20 (1.05 < k / 10 <= 2.05).
                             ParticleCase{"steady", -1, 2.05, 400, 10},
                             // Stopped at 1.0: k = 0..9 were emitted; at 1.5 those after 0.5 live: k = 6..9.
                             ParticleCase{"stopped", 1.0, 1.5, 400, 4},
                             // 1.0 s past the stop plus the lifetime: nothing left.
                             ParticleCase{"gone", 1.0, 2.1, 400, 0},
                             // The cap keeps the newest.
                             ParticleCase{"capped", -1, 2.05, 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(DesktopParticles, AliveAt) {
  EmitterState e;
  e.rate = 10;
  e.lifetime = 1;
  e.speed = 2;
  e.size = 0.2f;
  e.startedAt = 0;
  e.stoppedAt = GetParam().stoppedAt;
  std::vector<engine::ParticleSprite> out;
  engine::particlesAt(e, GetParam().now, GetParam().cap, out);
  EXPECT_EQ(out.size(), GetParam().alive);
  for (auto& p : out) {
    // Age from the distance flown (speed 2): it is within the lifetime, and fade and size follow it.
    const float age = glm::length(p.offset) / 2;
    EXPECT_LE(age, 1.0f + 1e-4f);
    EXPECT_NEAR(p.alpha, 1 - age, 1e-3f);
    EXPECT_NEAR(p.size, 0.2f * (1 - 0.5f * age), 1e-3f);
  }
}

TEST(DesktopParticles, SameInputsSameParticlesAndNothingBeforePlay) {
  EmitterState e;
  e.startedAt = 3;
  std::vector<engine::ParticleSprite> a, b;
  engine::particlesAt(e, 3.5, 100, a);
  engine::particlesAt(e, 3.5, 100, b);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].offset, b[i].offset);
  engine::particlesAt(e, 2.0, 100, a);
  EXPECT_TRUE(a.empty());
  e.startedAt = -1;  // never played
  engine::particlesAt(e, 10, 100, a);
  EXPECT_TRUE(a.empty());
}

TEST(DesktopTouchJoystick, StickFollowsTheFingerUpToTheRing) {
  using J = engine::TouchJoystick;
  J j;
  // Half the radius to the right of the centre: (0.5, 0).
  ASSERT_TRUE(j.press(7, J::kStickCentre + engine::Vec2(J::kStickRadius * 0.5f, 0)));
  EXPECT_NEAR(j.stick().x, 0.5f, 1e-5f);
  EXPECT_NEAR(j.stick().y, 0.0f, 1e-5f);
  // Far up and right: clamped to length 1 along (1, 1) / sqrt(2).
  j.move(7, J::kStickCentre + engine::Vec2(1000, 1000));
  EXPECT_NEAR(j.stick().x, 0.70710678f, 1e-5f);
  EXPECT_NEAR(j.stick().y, 0.70710678f, 1e-5f);
  // Another finger does not steer it.
  j.move(8, J::kStickCentre);
  EXPECT_NEAR(glm::length(j.stick()), 1.0f, 1e-5f);
  EXPECT_TRUE(j.release(7));
  EXPECT_EQ(j.stick(), engine::Vec2(0));
}

TEST(DesktopTouchJoystick, JumpButtonAndFingersElsewhere) {
  using J = engine::TouchJoystick;
  J j;
  EXPECT_FALSE(j.press(1, {960, 540}));  // the middle of the screen belongs to the widgets
  EXPECT_FALSE(j.release(1));
  ASSERT_TRUE(j.press(2, J::kJumpCentre));
  EXPECT_TRUE(j.jumpHeld());
  EXPECT_TRUE(j.release(2));
  EXPECT_FALSE(j.jumpHeld());
}

}  // namespace
