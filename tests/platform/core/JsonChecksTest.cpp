/*
 * Checks that a JSON object holding members outside a known list gets one report for each, made of
 * a pointer to the member and a message naming the known ones.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/core/JsonChecks.h"

namespace {
using Reports = std::vector<std::pair<std::string, std::string>>;

Reports unknownKeys(const char* text, const std::string& what) {
  Reports out;
  const auto report = [&](const std::string& p, const std::string& m) { out.emplace_back(p, m); };
  // An empty `what` leaves the argument out, so the default wording, "unknown setting", is tested
  // too.
  const bool ok = what.empty() ? engine::onlyKnownKeys(engine::Json::parse(text), {"time", "text"}, "/keys/2", report)
                               : engine::onlyKnownKeys(engine::Json::parse(text), {"time", "text"}, "/keys/2", report, what);
  EXPECT_EQ(ok, out.empty()) << text;
  return out;
}
}  // namespace

TEST(JsonChecks, EachUnknownMemberIsReportedAtAPointerThatFindsIt) {
  EXPECT_EQ(unknownKeys(R"({"time": 1, "text": "x"})", ""), Reports{});
  EXPECT_EQ(unknownKeys(R"({"time": 1, "txet": "x"})", ""), (Reports{{"/keys/2/txet", "unknown setting; known: time, text"}}));
  // "/" and "~" in a member name are escaped, as a JSON pointer requires.
  EXPECT_EQ(unknownKeys(R"({"a/b~c": 0, "time": 1})", "key setting"),
            (Reports{{"/keys/2/a~1b~0c", "unknown key setting; known: time, text"}}));
  // Order matters: escaping "/" before "~" would turn "~/" into "~0~01".
  EXPECT_EQ(engine::pointerToken("~/"), "~0~1");
}
