/*
 * Checks that TracingAnalyticsClient writes one line per report and passes the call on to a
 * LocalAnalyticsClient. The first test compares the text of the line and watches the inner
 * client's queue grow. The others cover the handshake, which is traced when it really starts and
 * not whenever it is asked for, and the remote configuration, whose ready line must come before
 * the game's callback.
 */
#include "platform/services/TracingAnalyticsClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/services/LocalAnalyticsClient.h"
#include "platform/services/ScratchDir.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// The name labels a failure, the call is made on the tracing client, and the line is the exact
// text it must write.
struct TraceCase {
  const char* name;
  std::function<void(AnalyticsClient&)> call;
  const char* line;
};

TEST(TracingAnalyticsClient, WritesTheReportLineAndForwards) {
  const std::vector<TraceCase> cases = {
      {"custom", [](AnalyticsClient& a) { a.customEvent("MainMenu"); }, "analytics custom MainMenu"},
      {"custom with params",
       [](AnalyticsClient& a) { a.customEvent("Level", {{"Number", "5"}, {"Status", "Completed"}}); },
       "analytics custom Level Number=5 Status=Completed"},
      {"progression",
       [](AnalyticsClient& a) { a.progression(ProgressionStatus::Completed, "Level", "5"); },
       "analytics progression Completed Level 5"},
      {"progression with value",
       [](AnalyticsClient& a) { a.progression(ProgressionStatus::Started, "Level", "2", 40); },
       "analytics progression Started Level 2 40"},
      {"ad",
       [](AnalyticsClient& a) { a.adEvent(AdEventKind::Interstitial, "Loading", "0", "Provider"); },
       "analytics ad interstitial Loading 0 Provider"},
      {"purchase",
       [](AnalyticsClient& a) { a.purchase("GooglePlay", "USD", 2.99f, "remove_ads", "Upgrades"); },
       "analytics purchase GooglePlay USD 2.99 remove_ads Upgrades"},
      {"init", [](AnalyticsClient& a) { a.initialise(); }, "analytics init"},
  };
  testing::ScratchDir dir;
  // This client is never updated, so nothing is committed and its queue counts all the events
  // forwarded so far.
  LocalAnalyticsClient local(dir.path(), "s");
  std::vector<std::string> lines;
  TracingAnalyticsClient traced(local, [&](const std::string& l) { lines.push_back(l); });
  std::size_t events = 0;
  for (const TraceCase& c : cases) {
    SCOPED_TRACE(c.name);
    lines.clear();
    c.call(traced);
    EXPECT_THAT(lines, ElementsAre(c.line));
    // Initialising is forwarded too but records no event, so the count must stay the same for that
    // case.
    if (std::string(c.name) != "init") ++events;
    EXPECT_EQ(local.queuedEvents(), events);  // forwarded
  }
}

TEST(TracingAnalyticsClient, InitIsTracedOncePerHandshakeHoweverOftenItIsAsked) {
  testing::ScratchDir dir;
  bool online = false;
  LocalAnalyticsClient local(dir.path(), "s", {0.2, 0.3}, [&] { return online; });
  std::vector<std::string> lines;
  TracingAnalyticsClient traced(local, [&](const std::string& l) { lines.push_back(l); });
  // Asked every frame, as the remote configuration does until the client is ready.
  const auto frames = [&](double from, int count) {
    // Updates before asking, so the answer to isInitialised is current for that frame. The calls
    // stop once the client is ready.
    for (int i = 0; i < count; ++i) {
      traced.update(from + i / 60.0);
      if (!traced.isInitialised()) traced.initialise();
    }
  };
  frames(0.0, 30);
  EXPECT_THAT(lines, ElementsAre()) << "offline: no handshake starts";
  online = true;
  // The first frame starts the handshake at 1.0 and it is due at 1.2, about 12 frames later. The
  // frames between ask again and must add no line; 30 frames reach about 1.48, well past the due
  // time.
  frames(1.0, 30);
  EXPECT_THAT(lines, ElementsAre("analytics init"));
  EXPECT_TRUE(traced.isInitialised());
  traced.initialise();
  EXPECT_THAT(lines, ElementsAre("analytics init")) << "already initialised";
}

TEST(TracingAnalyticsClient, AHandshakeLostOfflineIsTracedAgainWhenItRestarts) {
  testing::ScratchDir dir;
  bool online = true;
  LocalAnalyticsClient local(dir.path(), "s", {0.2, 0.3}, [&] { return online; });
  std::vector<std::string> lines;
  TracingAnalyticsClient traced(local, [&](const std::string& l) { lines.push_back(l); });
  traced.initialise();
  // Asked again while the first handshake is still running, so it adds no line.
  traced.initialise();
  online = false;
  // At 0.1 the handshake is not yet due at 0.2, and an update without the network drops it. The
  // next request therefore starts a new one, which gives the second line.
  traced.update(0.1);
  online = true;
  traced.initialise();
  EXPECT_THAT(lines, ElementsAre("analytics init", "analytics init"));
}

TEST(TracingAnalyticsClient, RemoteConfigReadyIsTracedBeforeTheGameHearsOfIt) {
  testing::ScratchDir dir;
  dir.write("remote_config.json", R"({"lives": "3"})");
  LocalAnalyticsClient local(dir.path(), "s", {0.2, 0.3});
  std::vector<std::string> lines;
  TracingAnalyticsClient traced(local, [&](const std::string& l) { lines.push_back(l); });
  // The callback writes to the same list as the trace, which fixes the order of the two. It also
  // reads a value, so the new configuration must already be in force when the game is called.
  traced.requestRemoteConfig([&] { lines.push_back("game lives=" + traced.remoteValue("lives", "?")); });
  traced.update(0.3);
  EXPECT_THAT(lines, ElementsAre("analytics remote-config request", "analytics remote-config ready",
                                 "game lives=3"));
}

}  // namespace
}  // namespace engine
