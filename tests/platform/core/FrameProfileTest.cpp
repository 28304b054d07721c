// The frame profile: nested spans count only in the innermost share, nothing is counted while
// it is off, and the shares of an engine frame land where their systems are.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/FrameProfile.h"

namespace {

using engine::FrameProfile;
using engine::Share;

void busy(std::chrono::milliseconds d) {
  const auto until = std::chrono::steady_clock::now() + d;
  while (std::chrono::steady_clock::now() < until) {
  }
}

TEST(FrameProfile, NestedSpansCountOnlyInTheInnermostShare) {
  FrameProfile p;
  p.time(Share::Physics, [] { busy(std::chrono::milliseconds(5)); });
  EXPECT_EQ(p.total(), 0) << "counted while off";

  p.setOn(true);
  p.time(Share::Behaviours, [&] {
    p.time(Share::Physics, [&] {
      busy(std::chrono::milliseconds(20));
      p.time(Share::Navigation, [] { busy(std::chrono::milliseconds(10)); });
    });
  });
  EXPECT_GE(p.seconds(Share::Physics), 0.020);
  EXPECT_GE(p.seconds(Share::Navigation), 0.010);
  // The behaviours' own time is the few instructions around the inner span, not its 30 ms.
  EXPECT_LT(p.seconds(Share::Behaviours), 0.005);
  EXPECT_DOUBLE_EQ(p.total(), p.seconds(Share::Behaviours) + p.seconds(Share::Physics) + p.seconds(Share::Navigation));

  // Once the outermost span ends nothing runs: time between spans is nobody's.
  const double before = p.total();
  busy(std::chrono::milliseconds(10));
  p.time(Share::Audio, [] {});
  EXPECT_LT(p.total() - before, 0.005);

  p.move(Share::Physics, Share::Widgets, 0.004);
  EXPECT_DOUBLE_EQ(p.seconds(Share::Widgets), 0.004);
  EXPECT_DOUBLE_EQ(p.total(), before + p.seconds(Share::Audio));
}

// A system's hooks count in the share it names.
class SlowNavigation : public engine::EngineSystem {
 public:
  void navigation(float) override { busy(std::chrono::milliseconds(5)); }
  engine::Share share() const override { return Share::Navigation; }
};

TEST(FrameProfile, AnEngineFrameChargesEachSystemToItsShare) {
  engine::Engine e{engine::EngineOptions{}};
  e.addSystem(std::make_unique<SlowNavigation>());
  e.frame(1.0 / 60);
  EXPECT_EQ(e.profile().total(), 0);
  e.profile().setOn(true);
  e.frame(1.0 / 60);
  EXPECT_GE(e.profile().seconds(Share::Navigation), 0.005);
  EXPECT_LT(e.profile().seconds(Share::Physics) + e.profile().seconds(Share::Behaviours), 0.005);
}

}  // namespace
