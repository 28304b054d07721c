// The device's vibration: each buzz reaches the platform's vibrator when the runtime installed
// one, and the trace sees every buzz either way (headless runs have no vibrator).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Device.h"

namespace {

TEST(Device, VibrateBuzzesThePlatformVibratorAndTracesEachBuzz) {
  for (const bool installed : {true, false}) {
    SCOPED_TRACE(installed ? "with a vibrator" : "without one");
    engine::Device d;
    int buzzes = 0;
    std::vector<std::string> events;
    d.onEvent = [&](const std::string& kind, const std::string&) { events.push_back(kind); };
    if (installed) d.setVibrator([&] { ++buzzes; });
    d.vibrate();
    d.vibrate();
    EXPECT_EQ(buzzes, installed ? 2 : 0);
    EXPECT_EQ(d.vibrations(), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"vibrate", "vibrate"}));
  }
}

}  // namespace
