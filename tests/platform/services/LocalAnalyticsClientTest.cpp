/*
 * Drives LocalAnalyticsClient against a real SQLite file in a scratch folder, with time supplied
 * by the tests through update. Recorded events wait in a queue, take the time of the last update,
 * and are committed by the next one; readBack then opens the database separately to see what was
 * stored. Further tests damage or block the file and check that queued events survive until saving
 * works. The rest cover the handshake and the remote configuration, which both finish a set
 * latency after they are asked for and both need the network.
 */
#include "platform/services/LocalAnalyticsClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <tuple>

#include "platform/core/Log.h"
#include "platform/services/AnalyticsDatabase.h"
#include "platform/services/ScratchDir.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// Reads through its own connection, so it sees committed rows and not the client's queue, and may
// be called while a client is still open. A failure is reported here and gives an empty list, so
// callers check the size before they index.
std::vector<AnalyticsEvent> readBack(const std::filesystem::path& dir) {
  std::string error;
  auto db = AnalyticsDatabase::openForReading(dir / "analytics.db", error);
  EXPECT_TRUE(db) << error;
  if (!db) return {};
  auto events = db->read(0, error);
  EXPECT_TRUE(events) << error;
  return events ? *events : std::vector<AnalyticsEvent>{};
}

TEST(LocalAnalyticsClient, InitialisesAfterItsLatency) {
  testing::ScratchDir dir;
  // The pair holds the handshake latency and then the remote configuration latency, both in
  // seconds.
  LocalAnalyticsClient client(dir.path(), "s1", {0.2, 0.3});
  // Moves the clock to 1.0 before asking, so the handshake is due at 1.0 + 0.2 = 1.2. A client
  // that measured from zero would be ready too early, at the 1.19 update.
  client.update(1.0);
  client.initialise();
  EXPECT_FALSE(client.isInitialised());
  client.update(1.19);  // asked at 1.0, 0.2 s latency
  EXPECT_FALSE(client.isInitialised());
  client.update(1.2);
  EXPECT_TRUE(client.isInitialised());
}

TEST(LocalAnalyticsClient, EventsPersistAcrossReopenWithEveryFieldInOrder) {
  testing::ScratchDir dir;
  {
    LocalAnalyticsClient client(dir.path(), "first");
    client.customEvent("Boot");  // before initialisation: still recorded, at time 0
    client.initialise();
    client.update(0.5);
    // The keys are not in alphabetical order, so the check further down fails if fields are sorted
    // on their way through the database.
    client.customEvent("Level", {{"Status", "Completed"}, {"Number", "5"}, {"Alpha", "a b=c"}});
    client.progression(ProgressionStatus::Completed, "Level", "5");
    client.progression(ProgressionStatus::Failed, "Level", "6", 120);
    // Boot went out with update 0.5; the other three wait for the next update.
    EXPECT_EQ(client.queuedEvents(), 3u);
    // One row while three events are queued shows that recording alone writes nothing to the file.
    EXPECT_EQ(readBack(dir.path()).size(), 1u);
    client.update(2.25);
    EXPECT_EQ(client.queuedEvents(), 0u);
    client.adEvent(AdEventKind::Reward, "Revive", "0", "House");
    client.purchase("GooglePlay", "USD", 0.99f, "remove_ads", "Upgrades");
    // Commits the ad and purchase events before the client goes away. Both were recorded after
    // update 2.25, so they carry 2.25 and not 3.0.
    client.update(3.0);
  }
  {
    // A second client on the same folder must add to the database rather than replace it. Its
    // clock starts again at 0, so its row comes last although its time is lower than those before
    // it.
    LocalAnalyticsClient client(dir.path(), "second");
    client.customEvent("MainMenu");
    client.update(0.0);
  }
  const auto events = readBack(dir.path());
  ASSERT_EQ(events.size(), 7u);
  auto row = [&](std::size_t i) {
    const auto& e = events[i];
    return std::make_tuple(e.time, e.session, e.kind, e.name);
  };
  EXPECT_EQ(row(0), std::make_tuple(0.0, "first", "custom", "Boot"));
  EXPECT_THAT(events[0].fields, ::testing::IsEmpty());
  // Recorded between updates 0.5 and 2.25: stamped with the last update's time.
  EXPECT_EQ(row(1), std::make_tuple(0.5, "first", "custom", "Level"));
  EXPECT_THAT(events[1].fields,
              ElementsAre(Pair("Status", "Completed"), Pair("Number", "5"), Pair("Alpha", "a b=c")));
  EXPECT_EQ(row(2), std::make_tuple(0.5, "first", "progression", "Completed"));
  EXPECT_THAT(events[2].fields, ElementsAre(Pair("environment", "Level"), Pair("stage", "5")));
  EXPECT_EQ(row(3), std::make_tuple(0.5, "first", "progression", "Failed"));
  EXPECT_THAT(events[3].fields,
              ElementsAre(Pair("environment", "Level"), Pair("stage", "6"), Pair("value", "120")));
  EXPECT_EQ(row(4), std::make_tuple(2.25, "first", "ad", "reward"));
  EXPECT_THAT(events[4].fields,
              ElementsAre(Pair("location", "Revive"), Pair("adId", "0"), Pair("provider", "House")));
  // The product becomes the event's name and the remaining arguments become fields. The float
  // 0.99f is not exactly 0.99, so the text also checks that it is stored in short form.
  EXPECT_EQ(row(5), std::make_tuple(2.25, "first", "purchase", "remove_ads"));
  EXPECT_THAT(events[5].fields, ElementsAre(Pair("store", "GooglePlay"), Pair("currency", "USD"),
                                            Pair("amount", "0.99"), Pair("category", "Upgrades")));
  EXPECT_EQ(row(6), std::make_tuple(0.0, "second", "custom", "MainMenu"));
}

TEST(LocalAnalyticsClient, DamagedDatabaseIsMovedAsideAndANewOneStarted) {
  testing::ScratchDir dir;
  // A run of one letter has no SQLite header, so the file cannot be opened as a database.
  const std::string garbage(4096, 'x');
  dir.write("analytics.db", garbage);
  LocalAnalyticsClient client(dir.path(), "s");
  client.customEvent("AfterDamage");
  client.update(0.1);
  // An empty queue after a single update means that moving the file, making a new one and
  // committing all happened within that update.
  EXPECT_EQ(client.queuedEvents(), 0u);

  const auto events = readBack(dir.path());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "AfterDamage");
  std::ifstream aside(dir.path() / "analytics.db.damaged-1", std::ios::binary);
  std::stringstream kept;
  kept << aside.rdbuf();
  EXPECT_EQ(kept.str(), garbage);  // kept for a look, not deleted
}

TEST(LocalAnalyticsClient, FailedCommitKeepsTheEventsAndReopens) {
  testing::ScratchDir dir;
  LocalAnalyticsClient client(dir.path(), "s");
  client.customEvent("Before");
  client.update(0.1);
  // Makes sure the first event is in the table before the table is dropped; otherwise the final
  // count of one would prove less.
  ASSERT_EQ(readBack(dir.path()).size(), 1u);
  {
    // Another program removes the table under the game: the next commit fails.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / "analytics.db").c_str(), &other), SQLITE_OK);
    // This is an EXPECT because a failing ASSERT would return from the test before the connection
    // is closed.
    EXPECT_EQ(sqlite3_exec(other, "DROP TABLE events", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
  }
  client.customEvent("After");
  client.update(0.2);  // fails, keeps "After" queued
  client.update(0.3);  // reopens (making the table again) and commits
  EXPECT_EQ(client.queuedEvents(), 0u);
  const auto events = readBack(dir.path());
  // The dropped table took Before with it, so the one row left is the event that was held in the
  // queue through the failed commit.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "After");
}

TEST(LocalAnalyticsClient, EventsWaitInMemoryWhileTheDataFolderCannotBeWritten) {
  testing::ScratchDir dir;
  // A file where the data folder should be: the database cannot be made.
  const auto blocked = dir.write("data", "not a folder");
  LocalAnalyticsClient client(blocked, "s");
  client.customEvent("Kept");
  client.update(0.1);
  client.update(0.2);
  // Two updates failed to save, and the event is still there exactly once, neither lost nor queued
  // again.
  EXPECT_EQ(client.queuedEvents(), 1u);
}

// The log lines the engine writes while one of these lives.
struct CapturedLog {
  std::vector<std::string> lines;
  CapturedLog() {
    // The sink holds a pointer to this object, so the object must stay where it is until the
    // destructor removes the sink. One made while another lives would replace its sink.
    setLogSink([this](const std::string& line) {
      lines.push_back(line);
      return false;  // captured, not printed
    });
  }
  ~CapturedLog() { setLogSink(nullptr); }
};

// Sorted because a directory iterator gives names in no fixed order, and two listings are compared
// for equality.
std::vector<std::string> fileNames(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(dir)) names.push_back(item.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// No room for SQLite's -shm file, as on a full disk (here a link to a missing folder stands in
// its way). Two minutes at 60 frames a second, an event every 10 s, then the way clears.
void playTwoMinutesBlocked(const std::filesystem::path& dir, bool withSavedFile) {
  // The inner block closes the earlier client before the link is put in place, so its one event is
  // already in the file when the blocked client starts.
  if (withSavedFile) {
    LocalAnalyticsClient earlier(dir, "earlier");
    earlier.customEvent("Saved");
    earlier.update(0.1);
  }
  std::filesystem::create_symlink("/nonexistent-pawruins-folder/shm", dir / "analytics.db-shm");
  // Taken after the link is made, so the link itself is part of the listing and any other
  // difference comes from the client.
  const auto before = fileNames(dir);
  CapturedLog log;
  LocalAnalyticsClient client(dir, "s");
  double t = 0;
  // Both ends are included, which gives 7201 updates. An event falls on frames 0, 600, 1200 and so
  // on up to 7200, which makes 12 + 1 = 13 events.
  for (int frame = 0; frame <= 120 * 60; ++frame) {
    t = frame / 60.0;
    if (frame % 600 == 0) client.customEvent("Tick");
    client.update(t);
  }
  EXPECT_EQ(client.queuedEvents(), 13u);
  EXPECT_EQ(fileNames(dir), before) << "nothing moved aside, no file made";
  // Thousands of updates pass while saving is blocked, yet the log may hold one line. This is an
  // ASSERT because the next line indexes the list.
  ASSERT_EQ(log.lines.size(), 1u) << "said once: " << ::testing::PrintToString(log.lines);
  EXPECT_THAT(log.lines[0], ::testing::HasSubstr("retried"));

  std::filesystem::remove(dir / "analytics.db-shm");  // room again
  // Carries the clock on from the last blocked frame for up to 31 seconds and stops as soon as the
  // queue is empty. The client need not try again at once, since it waits between attempts.
  for (int frame = 1; frame <= 31 * 60 && client.queuedEvents() > 0; ++frame) client.update(t + frame / 60.0);
  EXPECT_EQ(client.queuedEvents(), 0u) << "saved within the longest wait";
  EXPECT_THAT(log.lines.back(), ::testing::HasSubstr("works again"));
  const auto events = readBack(dir);
  // The 13 ticks, plus the earlier client's event when there was a saved file. That event must
  // still be the first row, which shows the old database was kept.
  ASSERT_EQ(events.size(), withSavedFile ? 14u : 13u);
  EXPECT_EQ(events.front().name, withSavedFile ? "Saved" : "Tick");
  EXPECT_EQ(events.back().name, "Tick");
}

TEST(LocalAnalyticsClient, FullDiskIsNotDamageTheQueueStaysAndSavingResumes) {
  // An ASSERT that fails inside the helper leaves the helper alone, so the second case still runs,
  // and the trace tells which one failed.
  for (const bool withSavedFile : {true, false}) {
    SCOPED_TRACE(withSavedFile ? "a queue saved before" : "no queue yet");
    testing::ScratchDir dir;
    playTwoMinutesBlocked(dir.path(), withSavedFile);
  }
}

// Offline there is no handshake and no fetch; coming back online, both work again.
TEST(LocalAnalyticsClient, NeedsTheNetworkToInitialiseAndToFetchRemoteValues) {
  testing::ScratchDir dir;
  dir.write("remote_config.json", R"({"interstitialDisplay": "false"})");
  bool online = false;
  // The client gets a function and not a value, so changing the variable between calls switches
  // the network on and off for it.
  LocalAnalyticsClient client(dir.path(), "s", {0.2, 0.3}, [&] { return online; });
  int calls = 0;
  // The file says false and the fallback is true, so the answer shows whether the fetched values
  // are in use.
  const auto flag = [&] { return client.remoteValue("interstitialDisplay", "true"); };

  client.update(1.0);
  client.initialise();
  client.update(2.0);
  EXPECT_FALSE(client.isInitialised()) << "asked offline";

  online = true;
  client.initialise();
  // Asked at 2.0, the handshake is due at 2.2. The update at 2.1 is still online and too early;
  // the one at 2.3 is past the due time but offline, so it must drop the handshake rather than
  // finish it.
  client.update(2.1);
  online = false;
  client.update(2.3);
  EXPECT_FALSE(client.isInitialised()) << "the network went during the handshake";
  online = true;
  client.update(2.5);
  EXPECT_FALSE(client.isInitialised()) << "a dropped handshake is not resumed by itself";
  // Asked again at 2.5, so it is due at 2.7.
  client.initialise();
  client.update(2.7);
  EXPECT_TRUE(client.isInitialised());

  online = false;
  // The network is back before the next update, so a request that was merely postponed would be
  // answered at 5.0. It must be refused at the moment of asking.
  client.requestRemoteConfig([&] { ++calls; });
  online = true;
  client.update(5.0);
  EXPECT_EQ(calls, 0) << "asked offline";
  // Asked at 5.0 and due at 5.3. The update at 5.4 finds the network gone and drops the request,
  // so coming back online by 9.0 brings no answer.
  client.requestRemoteConfig([&] { ++calls; });
  client.update(5.1);
  online = false;
  client.update(5.4);
  online = true;
  client.update(9.0);
  EXPECT_EQ(calls, 0) << "the network went before the answer";
  EXPECT_EQ(flag(), "true");

  // Asked at 9.0 and answered at 9.3. One call in total shows that neither of the two lost
  // requests came back with it.
  client.requestRemoteConfig([&] { ++calls; });
  client.update(9.3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(flag(), "false");
}

struct RemoteCase {
  const char* name;
  const char* file;  // remote_config.json, or nullptr for none
  const char* expected;  // remoteValue("speed", "default") once ready
};

class RemoteConfig : public ::testing::TestWithParam<RemoteCase> {};

TEST_P(RemoteConfig, ValuesApplyWhenTheCallbackArrives) {
  testing::ScratchDir dir;
  if (GetParam().file) dir.write("remote_config.json", GetParam().file);
  LocalAnalyticsClient client(dir.path(), "s", {0.2, 0.3});
  client.update(2.0);
  int calls = 0;
  client.requestRemoteConfig([&] { ++calls; });
  // The file was read with the request: a later change does not count.
  dir.write("remote_config.json", R"({"speed": "changed"})");
  EXPECT_EQ(calls, 0);
  client.update(2.29);  // asked at 2.0, 0.3 s latency
  EXPECT_EQ(calls, 0);
  // Until the callback is due, the fallback is returned even though the file has already been
  // read.
  EXPECT_EQ(client.remoteValue("speed", "default"), "default");
  client.update(2.3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(client.remoteValue("speed", "default"), GetParam().expected);
  EXPECT_EQ(client.remoteValue("missing", "fallback"), "fallback");
  // A later update must not repeat the callback.
  client.update(10.0);
  EXPECT_EQ(calls, 1);
}

// The file cases with bad JSON, a list or a number in place of a string must still call back once,
// with the default left in force. The name function puts each case's own name in the test name,
// and GoogleTest allows no spaces or dashes there.
INSTANTIATE_TEST_SUITE_P(
    Files, RemoteConfig,
    ::testing::Values(RemoteCase{"NoFile", nullptr, "default"},
                      RemoteCase{"Values", R"({"speed": "1.5", "mode": "hard"})", "1.5"},
                      RemoteCase{"BadJson", R"({"speed": "1.5",)", "default"},
                      RemoteCase{"NotAnObject", R"(["speed"])", "default"},
                      RemoteCase{"NonStringValue", R"({"speed": 1.5})", "default"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LocalAnalyticsClient, ACallbackMayRequestAgainWithoutBeingCalledTwiceInOneUpdate) {
  testing::ScratchDir dir;
  LocalAnalyticsClient client(dir.path(), "s", {0.2, 0.3});
  std::vector<double> times;
  double now = 0.0;
  // Declared as std::function because the lambda has to name itself to ask again. It is captured
  // by reference, so it must outlive the updates below.
  std::function<void()> again = [&] {
    times.push_back(now);
    // The limit of two stops the chain; without it each answer would lead to another request.
    if (times.size() < 2) client.requestRemoteConfig(again);
  };
  client.requestRemoteConfig(again);
  // The time is built by adding 0.1 repeatedly and picks up rounding error, hence the near
  // comparisons below and the bound of 1.05 instead of 1.0.
  for (now = 0.1; now < 1.05; now += 0.1) client.update(now);
  // First at 0.3; the second is asked from inside that update and lands 0.3 s later, at 0.6.
  ASSERT_EQ(times.size(), 2u);
  EXPECT_NEAR(times[0], 0.3, 1e-9);
  EXPECT_NEAR(times[1], 0.6, 1e-9);
}

}  // namespace
}  // namespace engine
