// Numbers on the command line outside what the game can use are refused with a message, never
// converted with undefined results.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Cli.h"

namespace {

int run(std::vector<std::string> words, std::string& errors) {
  words.insert(words.begin(), "pawruins");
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
    EXPECT_NE(errors.find(words[words[0] == "--after" ? 1 : 2]), std::string::npos) << "the value is named: " << errors;
  }
}
