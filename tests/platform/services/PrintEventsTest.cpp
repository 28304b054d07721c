/*
 * Checks printEvents, which lists a stored analytics database as text, one event per line. A
 * LocalAnalyticsClient writes the database first and is closed before the listing is made. Success
 * returns 0 with the error stream empty; a missing or damaged database gives another result and a
 * message, and the folder is left as it was.
 */
#include "platform/services/PrintEvents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "platform/services/LocalAnalyticsClient.h"
#include "platform/services/ScratchDir.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

TEST(PrintEvents, ListsEventsOldestFirstAndTheTailOnRequest) {
  testing::ScratchDir dir;
  {
    LocalAnalyticsClient client(dir.path(), "s7");
    client.customEvent("MainMenu");
    client.update(1.5);
    client.customEvent("Level", {{"Number", "5"}, {"Status", "Completed"}});
    client.progression(ProgressionStatus::Completed, "Level", "5", 30);
    // Commits the last two events. They were recorded after the update at 1.5, so they print as
    // 1.500 and not 2.000.
    client.update(2.0);
  }
  const std::string all =
      "0.000 s7 custom MainMenu\n"
      "1.500 s7 custom Level Number=5 Status=Completed\n"
      "1.500 s7 progression Completed environment=Level stage=5 value=30\n";
  // The number is how many of the newest events to print, still oldest first. 0 means all of them,
  // and 10 is more than the three stored, so it also gives all. The expected text for 2 is the
  // full text cut after its first line break.
  const std::vector<std::pair<int, std::string>> cases = {
      {0, all},
      {2, all.substr(all.find('\n') + 1)},
      {1, "1.500 s7 progression Completed environment=Level stage=5 value=30\n"},
      {10, all},
  };
  for (const auto& [tail, expected] : cases) {
    SCOPED_TRACE(tail);
    std::ostringstream out, err;
    EXPECT_EQ(printEvents(dir.path(), tail, out, err), 0);
    EXPECT_EQ(out.str(), expected);
    EXPECT_EQ(err.str(), "");
  }
}

TEST(PrintEvents, FailsClearlyWithoutADatabase) {
  testing::ScratchDir dir;
  std::ostringstream out, err;
  EXPECT_NE(printEvents(dir.path(), 0, out, err), 0);
  EXPECT_EQ(out.str(), "");
  EXPECT_THAT(err.str(), HasSubstr("no analytics database at " +
                                   (dir.path() / "analytics.db").string()));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "analytics.db"));  // looking made nothing
}

TEST(PrintEvents, FailsClearlyOnADamagedDatabaseAndLeavesItAlone) {
  testing::ScratchDir dir;
  dir.write("analytics.db", std::string(2048, 'z'));
  std::ostringstream out, err;
  EXPECT_NE(printEvents(dir.path(), 0, out, err), 0);
  EXPECT_THAT(err.str(), HasSubstr("cannot be read"));
  // The client moves a damaged file aside, but a listing must not.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "analytics.db.damaged-1"));
}

}  // namespace
}  // namespace engine
