// A warning or error reaches the console once: as its trace line when the trace is printed,
// else as a log line; a trace that is only captured (tests) leaves the log line in place.
#include <gtest/gtest.h>

#include <spdlog/spdlog.h>

#include "platform/core/Log.h"
#include "support/TestEngine.h"

namespace {

int occurrences(const std::string& hay, const std::string& needle) {
  int n = 0;
  for (auto at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1)) ++n;
  return n;
}

TEST(Log, AWarningOrErrorIsPrintedOnce) {
  struct Case {
    const char* what;
    bool printTrace, captureTrace;
    int inTrace;  // of the one printed line, how many are trace lines
  };
  const Case cases[] = {
      {"trace printed", true, false, 1},
      {"no trace", false, false, 0},
      {"trace captured only", false, true, 0},
  };
  for (const auto& c : cases) {
    testing_support::TestEngine t;
    t.engine.trace().setEnabled(c.printTrace);
    std::vector<std::string> captured;
    if (c.captureTrace) t.engine.trace().setCapture([&](const std::string& l) { captured.push_back(l); });
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    engine::logWarning("RatAI: no path to the cat");
    engine::logError("gameManager: no level record 16");
    spdlog::default_logger()->flush();
    const std::string printed = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    for (const char* text : {"RatAI: no path to the cat", "gameManager: no level record 16"}) {
      EXPECT_EQ(occurrences(printed, text), 1) << c.what << ": " << printed;
      EXPECT_EQ(occurrences(printed, std::string("log ") + text), c.inTrace) << c.what << ": " << printed;
    }
    EXPECT_EQ(captured.size(), c.captureTrace ? 2u : 0u) << c.what;
  }
}

}  // namespace
