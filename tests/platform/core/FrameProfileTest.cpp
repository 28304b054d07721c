// The frame profile: nested spans count only in the innermost share, nothing is counted while
// it is off, and the shares of an engine frame land where their systems are. Time is a fake
// clock that moves only where a test spends it, so no figure depends on the machine's load.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/FrameProfile.h"

namespace {

using engine::FrameProfile;
using engine::Share;

constexpr double kExact = 1e-12;  // sums of a few decimal steps, exact but for rounding
double fakeNow = 0;
double fakeClock() { return fakeNow; }
void spend(double seconds) { fakeNow += seconds; }

TEST(FrameProfile, NestedSpansCountOnlyInTheInnermostShare) {
  FrameProfile p;
  p.setClock(&fakeClock);
  p.time(Share::Physics, [] { spend(0.005); });
  EXPECT_EQ(p.total(), 0) << "counted while off";

  p.setOn(true);
  p.time(Share::Behaviours, [&] {
    spend(0.001);
    p.time(Share::Physics, [&] {
      spend(0.020);
      p.time(Share::Navigation, [] { spend(0.010); });
      spend(0.002);
    });
  });
  EXPECT_NEAR(p.seconds(Share::Physics), 0.022, kExact);
  EXPECT_NEAR(p.seconds(Share::Navigation), 0.010, kExact);
  // The behaviours' own time is what they spent around the inner span, not its 32 ms.
  EXPECT_NEAR(p.seconds(Share::Behaviours), 0.001, kExact);
  EXPECT_NEAR(p.total(), 0.033, kExact);

  // Once the outermost span ends nothing runs: time between spans is nobody's.
  spend(0.010);
  p.time(Share::Audio, [] { spend(0.003); });
  EXPECT_NEAR(p.seconds(Share::Audio), 0.003, kExact);
  EXPECT_NEAR(p.total(), 0.036, kExact);

  p.move(Share::Physics, Share::Widgets, 0.004);
  EXPECT_NEAR(p.seconds(Share::Widgets), 0.004, kExact);
  EXPECT_NEAR(p.seconds(Share::Physics), 0.018, kExact);
  EXPECT_NEAR(p.total(), 0.036, kExact);
}

// A system's hooks count in the share it names.
class SlowNavigation : public engine::EngineSystem {
 public:
  void navigation(float) override { spend(0.005); }
  engine::Share share() const override { return Share::Navigation; }
};

TEST(FrameProfile, AnEngineFrameChargesEachSystemToItsShare) {
  engine::Engine e{engine::EngineOptions{}};
  e.profile().setClock(&fakeClock);
  e.addSystem(std::make_unique<SlowNavigation>());
  e.frame(1.0 / 60);
  EXPECT_EQ(e.profile().total(), 0);
  e.profile().setOn(true);
  e.frame(1.0 / 60);
  EXPECT_NEAR(e.profile().seconds(Share::Navigation), 0.005, kExact);
  EXPECT_NEAR(e.profile().total(), 0.005, kExact);
}

}  // namespace
