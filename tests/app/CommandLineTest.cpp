// Numbers on the command line outside what the game can use are refused with a message, never
// converted with undefined results.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/Cli.h"

namespace {

// Runs the command line in this process and returns its exit code. Despite its name, errors
// receives stderr followed by stdout.
int run(std::vector<std::string> words, std::string& errors) {
  words.insert(words.begin(), "pawruins");
  // The pointers lead into the strings of words, which therefore must not be changed until the
  // call is over.
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  const int rc = runCommandLine(int(argv.size()), argv.data());
  errors = testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
  return rc;
}

}  // namespace

TEST(CommandLine, OutOfRangeNumbersAreRefused) {
  const std::vector<std::vector<std::string>> cases = {
      {"--headless", "--run-for", "1e308"},
      {"--headless", "--run-for", "-1"},
      {"--headless", "--run-for", "nan"},
      {"--headless", "--fps", "100000"},
      {"--headless", "--seed", "99999999999"},
      {"--after", "1e300", "--screenshot", "x.png"},
      {"--after", "nan", "--screenshot", "x.png"},
      {"events", "--tail", "99999999999"},
  };
  for (const auto& words : cases) {
    SCOPED_TRACE(words[1] + " " + words[2]);
    std::string errors;
    EXPECT_NE(run(words, errors), 0);
    // The refused value is the second word after a leading "--after" and the third word otherwise:
    // "1e300" in the first form, "99999999999" after "events --tail".
    EXPECT_NE(errors.find(words[words[0] == "--after" ? 1 : 2]), std::string::npos) << "the value is named: " << errors;
  }
}

// A level run headless reports every system's share, and the shares make up the whole; a
// target that names nothing is refused.
TEST(CommandLine, BenchSimPrintsEachSystemsShareOfALevel) {
  std::string out;
  ASSERT_EQ(run({"--bench-sim", "1"}, out), 0) << out;
  EXPECT_NE(out.find("in scene 06_GamePlay"), std::string::npos) << out;
  double sum = 0;
  for (const char* share : {"physics", "behaviours", "navigation", "animation", "audio", "rendering", "widgets", "other"}) {
    std::smatch m;
    // Group 1 is the time in milliseconds and group 2 the whole percentage, which is what gets
    // summed.
    const std::regex line(std::string(share) + " ([0-9.]+) ms \\(([0-9]+)%\\)");
    ASSERT_TRUE(std::regex_search(out, m, line)) << share << " missing from: " << out;
    sum += std::stod(m[2]);
    if (std::string(share) == "physics" || std::string(share) == "behaviours")
      EXPECT_GT(std::stod(m[1]), 0) << share << ": a level moves bodies and runs behaviours every frame";
    if (std::string(share) == "rendering" || std::string(share) == "widgets")
      EXPECT_EQ(std::stod(m[1]), 0) << share << ": nothing is drawn headless";
  }
  // Eight percentages rounded to whole numbers can each be off by up to 0.5, so their sum may miss
  // 100 by up to 4.
  EXPECT_NEAR(sum, 100, 4) << "rounded parts of the whole";

  // The output string is replaced by the second run, so the search below sees only that run's
  // text.
  EXPECT_EQ(run({"--bench-sim", "NoSuchScene"}, out), 2);
  EXPECT_NE(out.find("no scene \"NoSuchScene\""), std::string::npos) << out;
}
