/*
 * Drives LocalAdClient through a hand-fed clock and checks the callbacks it sends to its
 * AdListener. Requests such as load and show only queue work; the results come out of a later
 * update(t), where t is absolute time in seconds. Recorder turns the callbacks into lines of text,
 * and the tests compare the lines gathered since the last check, so order and silence count as
 * much as content. The fixture's step() marks the span of update(), which lets Recorder count a
 * callback sent at another moment. Tests that need other settings, another seed or a network check
 * build their own client.
 */
#include "platform/services/LocalAdClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes each callback as "ACTION kind unit"; counts any that arrive outside update().
class Recorder : public AdListener {
 public:
  std::vector<std::string> lines;
  int outsideUpdate = 0;
  // Set by whoever calls update(), not by the client; a test that calls update() without it would
  // count good callbacks as outside.
  bool insideUpdate = false;
  // Runs after a callback is recorded, to let a test react as a game would.
  std::function<void(const std::string&)> react;

  void onAdLoaded(AdKind k, const std::string& u) override { add("loaded", k, u); }
  void onAdLoadFailed(AdKind k, const std::string& u) override { add("load-failed", k, u); }
  void onAdDisplayed(AdKind k, const std::string& u) override { add("displayed", k, u); }
  void onAdDisplayFailed(AdKind k, const std::string& u) override { add("display-failed", k, u); }
  void onAdHidden(AdKind k, const std::string& u) override { add("hidden", k, u); }
  void onAdRevenuePaid(AdKind k, const std::string& u) override { add("revenue", k, u); }
  void onAdRewardReceived(AdKind k, const std::string& u, const std::string& label,
                          int amount) override {
    // The label and amount become part of the action, so 3 fish on unit "r" reads "reward fish 3
    // rewarded r".
    add("reward " + label + " " + std::to_string(amount), k, u);
  }

  void add(const std::string& action, AdKind kind, const std::string& unit) {
    if (!insideUpdate) ++outsideUpdate;
    const std::string line = action + " " + std::string(adKindName(kind)) + " " + unit;
    lines.push_back(line);
    // Runs last, so the line is already stored when the reaction calls back into the client, and
    // still within the client's own callback.
    if (react) react(line);
  }
  // Empties the log as it returns it, so the next expectation sees only what came after this call.
  std::vector<std::string> take() { return std::exchange(lines, {}); }
};

// Short, distinct times keep due moments apart and easy to add up by hand. The fill rates stay at
// their defaults, and the tests that expect "loaded" without setting a rate depend on those
// defaults filling.
LocalAdSettings testSettings() {
  LocalAdSettings s;
  s.initLatency = 0.5;
  s.loadLatency = 1.0;
  s.duration[adKindIndex(AdKind::Interstitial)] = 5.0;
  s.duration[adKindIndex(AdKind::Rewarded)] = 15.0;
  s.duration[adKindIndex(AdKind::AppOpen)] = 3.0;
  s.refreshInterval = 30.0;
  s.rewardLabel = "fish";
  s.rewardAmount = 3;
  return s;
}

class LocalAdClientTest : public ::testing::Test {
 protected:
  void SetUp() override { client.setListener(&recorder); }
  // Moves the clock to the absolute time t, not by t; calling it twice with the same value is a
  // new frame with no time passed.
  void step(double t) {
    recorder.insideUpdate = true;
    client.update(t);
    recorder.insideUpdate = false;
  }

  LocalAdClient client{testSettings(), 7u};
  Recorder recorder;
};

TEST_F(LocalAdClientTest, CallbacksArriveOnlyFromUpdateInRequestOrder) {
  bool initDone = false;
  client.initialise([&] {
    // The init callback does not pass through Recorder, so it has to check for itself that it runs
    // inside update().
    EXPECT_TRUE(recorder.insideUpdate);
    initDone = true;
  });
  client.load(AdKind::Rewarded, "r");
  client.load(AdKind::Interstitial, "i");
  // Creating a banner also requests its first load. All three loads are asked for at 0 and due at
  // 1.0, so only the order of the requests can decide the order of the callbacks.
  client.createBanner("b", AdScreenPosition::BottomCenter);
  EXPECT_THAT(recorder.lines, IsEmpty());
  EXPECT_FALSE(initDone);

  step(0.49);  // init is due at 0 + 0.5
  EXPECT_FALSE(initDone);
  step(0.5);
  EXPECT_TRUE(initDone);
  EXPECT_TRUE(client.initialised());
  EXPECT_THAT(recorder.lines, IsEmpty());

  step(0.99);  // loads are due at 0 + 1.0
  EXPECT_THAT(recorder.lines, IsEmpty());
  // Sum of sixty 1/60 s frames: not exactly 1.0 in floating point, and still on time.
  double t = 0.0;
  for (int i = 0; i < 60; ++i) t += 1.0 / 60.0;
  step(t);
  EXPECT_THAT(recorder.take(),
              ElementsAre("loaded rewarded r", "loaded interstitial i", "loaded banner b"));
  EXPECT_EQ(recorder.outsideUpdate, 0);
}

TEST_F(LocalAdClientTest, ShowRequestedFromACallbackIsDisplayedOnTheNextUpdate) {
  // The show is requested while update(1.0) is still delivering callbacks. It must wait for the
  // next update() call, even one at the same time, so a reaction never nests a display inside the
  // load callback that caused it.
  recorder.react = [&](const std::string& line) {
    if (line == "loaded interstitial i") client.show(AdKind::Interstitial, "i");
  };
  client.load(AdKind::Interstitial, "i");
  step(1.0);
  EXPECT_THAT(recorder.take(), ElementsAre("loaded interstitial i"));
  step(1.0);  // same time, next frame
  EXPECT_THAT(recorder.take(), ElementsAre("displayed interstitial i", "revenue interstitial i"));
  EXPECT_EQ(recorder.outsideUpdate, 0);
}

struct FillCase {
  AdKind kind;
  double rate;
  const char* expected;
};

// Takes the client and recorder from the fixture and adds the parameter, so each case starts with
// a new client at time 0.
class FillRateTest : public LocalAdClientTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillRateTest, LoadOutcomeFollowsFillRate) {
  const FillCase c = GetParam();
  client.setFillRate(c.kind, c.rate);
  // Full-screen kinds are loaded by request, while banners and MRecs load as a result of being
  // created; the outcome is reported in the same form for both.
  if (isFullScreen(c.kind)) {
    client.load(c.kind, "u");
  } else if (c.kind == AdKind::Banner) {
    client.createBanner("u", AdScreenPosition::TopCenter);
  } else {
    client.createMRec("u", AdScreenPosition::Centered);
  }
  step(1.0);
  EXPECT_THAT(recorder.take(), ElementsAre(std::string(c.expected) + " " +
                                           std::string(adKindName(c.kind)) + " u"));
  // Readiness applies to full-screen kinds only: the MRec case at rate 1.0 reports "loaded" and
  // still expects false here.
  EXPECT_EQ(client.isReady(c.kind, "u"), isFullScreen(c.kind) && c.rate == 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FillRateTest,
    ::testing::Values(FillCase{AdKind::Interstitial, 0.0, "load-failed"},
                      FillCase{AdKind::Interstitial, 1.0, "loaded"},
                      FillCase{AdKind::Rewarded, 0.0, "load-failed"},
                      FillCase{AdKind::Rewarded, 1.0, "loaded"},
                      FillCase{AdKind::AppOpen, 0.0, "load-failed"},
                      FillCase{AdKind::AppOpen, 1.0, "loaded"},
                      FillCase{AdKind::Banner, 0.0, "load-failed"},
                      FillCase{AdKind::MRec, 1.0, "loaded"}));

TEST(LocalAdClientFill, HalfFillRateFillsAboutHalfAndRepeatsForTheSameSeed) {
  // Gives one character per unit, '1' for filled. The whole 1000-character pattern is compared
  // between runs, which is stricter than comparing the number of fills.
  auto outcomes = [](std::uint32_t seed) {
    LocalAdSettings s = testSettings();
    s.fillRate[adKindIndex(AdKind::Interstitial)] = 0.5;
    LocalAdClient client(s, seed);
    for (int i = 0; i < 1000; ++i) client.load(AdKind::Interstitial, "u" + std::to_string(i));
    // All 1000 loads were asked for at time 0 with a 1 s latency, so this single update settles
    // every one. No listener is set; the results are read through isReady().
    client.update(1.0);
    std::string pattern;
    for (int i = 0; i < 1000; ++i)
      pattern += client.isReady(AdKind::Interstitial, "u" + std::to_string(i)) ? '1' : '0';
    return pattern;
  };
  const std::string a = outcomes(11);
  const long filled = std::count(a.begin(), a.end(), '1');
  // Binomial(1000, 0.5): mean 500, sd = sqrt(1000 * 0.25) ~ 15.8; 400..600 is over 6 sd.
  EXPECT_GT(filled, 400);
  EXPECT_LT(filled, 600);
  EXPECT_EQ(outcomes(11), a);
  EXPECT_NE(outcomes(12), a);
}

TEST_F(LocalAdClientTest, RewardedAdWatchedToTheEndGrantsItsRewardJustBeforeHidden) {
  client.load(AdKind::Rewarded, "r");
  step(1.0);
  ASSERT_THAT(recorder.take(), ElementsAre("loaded rewarded r"));
  ASSERT_TRUE(client.isReady(AdKind::Rewarded, "r"));

  client.show(AdKind::Rewarded, "r");
  // The ad stops being ready as soon as show() is called, before the display is reported, so a
  // second show cannot count on it.
  EXPECT_FALSE(client.isReady(AdKind::Rewarded, "r"));
  EXPECT_THAT(recorder.lines, IsEmpty());
  // The 15 s run from this update, which displays the ad, and not from the show() request at 1.0;
  // otherwise it would end at 16.0 and break the silence expected at 16.99.
  step(2.0);
  EXPECT_THAT(recorder.take(), ElementsAre("displayed rewarded r", "revenue rewarded r"));
  step(16.99);  // displayed at 2.0, stays 15 s: hidden at 17.0
  EXPECT_THAT(recorder.lines, IsEmpty());
  step(17.0);
  EXPECT_THAT(recorder.take(), ElementsAre("reward fish 3 rewarded r", "hidden rewarded r"));
  EXPECT_EQ(recorder.outsideUpdate, 0);
}

TEST_F(LocalAdClientTest, FullScreenAdsOtherThanRewardedGrantNothing) {
  client.load(AdKind::Interstitial, "i");
  step(1.0);
  client.show(AdKind::Interstitial, "i");
  step(1.5);
  step(6.5);  // displayed at 1.5 + 5 s
  EXPECT_THAT(recorder.take(), ElementsAre("loaded interstitial i", "displayed interstitial i",
                                           "revenue interstitial i", "hidden interstitial i"));
}

TEST_F(LocalAdClientTest, RewardedAdClosedEarlyIsHiddenWithoutReward) {
  client.load(AdKind::Rewarded, "r");
  step(1.0);
  client.show(AdKind::Rewarded, "r");
  step(2.0);
  recorder.take();
  client.closeShowingAd();
  step(3.0);
  EXPECT_THAT(recorder.take(), ElementsAre("hidden rewarded r"));
  // The ad would have run out at 2.0 + 15 = 17.0. Closing it must also cancel that ending, or a
  // late reward and a second hidden would show up here.
  step(20.0);  // past the full duration: nothing more
  EXPECT_THAT(recorder.lines, IsEmpty());
}

TEST(LocalAdClientShow, ShowWithNothingReadyFailsToDisplay) {
  // Each case leaves the rewarded unit "r" with no ready ad and no ad on screen at t = 40.
  using Arrange = std::function<void(LocalAdClient&)>;
  const std::vector<std::pair<const char*, Arrange>> cases = {
      {"never loaded", [](LocalAdClient&) {}},
      {"still loading",
       [](LocalAdClient& c) {
         // Moves the clock first, so that the 1 s load latency reaches past both the update at
         // 40.0 and the one at 40.1.
         c.update(39.5);
         c.load(AdKind::Rewarded, "r");  // lands at 40.5
       }},
      {"no fill",
       [](LocalAdClient& c) {
         c.setFillRate(AdKind::Rewarded, 0.0);
         c.load(AdKind::Rewarded, "r");
         c.update(1.0);
         // Filling is restored so that the later failure comes from having no ad in hand, not from
         // the rate still being zero.
         c.setFillRate(AdKind::Rewarded, 1.0);
       }},
      {"already shown",
       [](LocalAdClient& c) {
         c.load(AdKind::Rewarded, "r");
         c.update(1.0);
         c.show(AdKind::Rewarded, "r");
         c.update(2.0);   // displayed
         c.update(17.0);  // hidden after 15 s
       }},
  };
  for (const auto& [name, arrange] : cases) {
    SCOPED_TRACE(name);
    LocalAdClient client(testSettings(), 7u);
    arrange(client);
    client.update(40.0);
    Recorder recorder;
    // Attached only after the arranging is done, so callbacks from the setup stay out of the log
    // and the first line belongs to the show below.
    client.setListener(&recorder);
    client.show(AdKind::Rewarded, "r");
    EXPECT_THAT(recorder.lines, IsEmpty());
    recorder.insideUpdate = true;
    client.update(40.1);
    EXPECT_EQ(recorder.lines.at(0), "display-failed rewarded r");
    EXPECT_EQ(recorder.outsideUpdate, 0);
  }
}

TEST_F(LocalAdClientTest, SecondFullScreenAdWhileOneIsUpFailsToDisplay) {
  client.load(AdKind::Interstitial, "i");
  client.load(AdKind::AppOpen, "a");
  step(1.0);
  recorder.take();
  client.show(AdKind::Interstitial, "i");
  client.show(AdKind::AppOpen, "a");
  step(1.1);  // in request order: the interstitial's show came first
  EXPECT_THAT(recorder.take(), ElementsAre("displayed interstitial i", "revenue interstitial i",
                                           "display-failed app-open a"));
  EXPECT_TRUE(client.isReady(AdKind::AppOpen, "a"));  // refused, not used up
}

TEST_F(LocalAdClientTest, FailNextDisplayFailsOnlyTheNextShowOfThatKind) {
  client.load(AdKind::Interstitial, "i");
  client.load(AdKind::Rewarded, "r");
  step(1.0);
  recorder.take();
  // Works once: the show after the reload succeeds with no reset. The reload is asked for at 1.1
  // and so lands at 2.1.
  client.failNextDisplay(AdKind::Interstitial);
  client.show(AdKind::Interstitial, "i");
  step(1.1);
  EXPECT_THAT(recorder.take(), ElementsAre("display-failed interstitial i"));
  EXPECT_FALSE(client.isReady(AdKind::Interstitial, "i"));  // the failed ad is used up

  client.load(AdKind::Interstitial, "i");
  step(2.1);
  client.show(AdKind::Interstitial, "i");
  step(2.2);
  EXPECT_THAT(recorder.take(), ElementsAre("loaded interstitial i", "displayed interstitial i",
                                           "revenue interstitial i"));
}

TEST(LocalAdClientFailDisplay, SettingFailsEveryShowOfThatKind) {
  LocalAdSettings s = testSettings();
  s.failDisplay[adKindIndex(AdKind::AppOpen)] = true;
  LocalAdClient client(s, 1u);
  Recorder recorder;
  recorder.insideUpdate = true;
  client.setListener(&recorder);
  // The second round shows that the setting is not used up by the first failure. Its load is asked
  // for at 1.1, is due at 2.1 and is delivered by the update at 11.0.
  for (int round = 0; round < 2; ++round) {
    const double t = 10.0 * round;
    client.load(AdKind::AppOpen, "a");
    client.update(t + 1.0);
    client.show(AdKind::AppOpen, "a");
    client.update(t + 1.1);
    EXPECT_THAT(recorder.take(), ElementsAre("loaded app-open a", "display-failed app-open a"));
  }
}

TEST_F(LocalAdClientTest, BannerRefreshesUntilDestroyed) {
  client.createBanner("b", AdScreenPosition::TopLeft);
  client.showBanner("b");
  // Visibility needs both a showBanner() call and a loaded ad, in either order; here the load at
  // 1.0 completes the pair.
  EXPECT_FALSE(client.bannerVisible());  // shown, but nothing loaded yet
  step(1.0);
  EXPECT_TRUE(client.bannerVisible());
  EXPECT_EQ(client.bannerPosition(), AdScreenPosition::TopLeft);
  // Loaded at 1.0, then a refresh every 30 s: 31.0, 61.0.
  step(30.9);
  step(31.0);
  step(61.0);
  EXPECT_THAT(recorder.take(), ElementsAre("loaded banner b", "revenue banner b", "loaded banner b",
                                           "revenue banner b", "loaded banner b",
                                           "revenue banner b"));
  client.hideBanner("b");
  EXPECT_FALSE(client.bannerVisible());
  step(91.0);  // hidden: loads, but no impression
  EXPECT_THAT(recorder.take(), ElementsAre("loaded banner b"));
  client.destroyBanner("b");
  // Well past 121.0, when the next refresh after 91.0 would have come; destroying the banner
  // cancels it.
  step(200.0);
  EXPECT_THAT(recorder.lines, IsEmpty());
}

TEST(LocalAdClientReachability, OfflineNothingInitialisesOrLoadsAndAnAdInHandStillShows) {
  bool online = false;
  // The check captures the variable by reference, so flipping it changes what the client sees from
  // then on.
  LocalAdClient client(testSettings(), 7u, [&] { return online; });
  Recorder recorder;
  client.setListener(&recorder);
  bool initDone = false;
  client.initialise([&] { initDone = true; });
  client.load(AdKind::Interstitial, "i");
  client.createBanner("b", AdScreenPosition::BottomCenter);
  client.showBanner("b");
  client.update(5.0);
  EXPECT_FALSE(initDone);
  EXPECT_FALSE(client.isReady(AdKind::Interstitial, "i"));
  EXPECT_FALSE(client.bannerVisible());
  EXPECT_THAT(recorder.take(), ElementsAre("load-failed interstitial i", "load-failed banner b"));
  client.show(AdKind::Interstitial, "i");
  client.update(5.0);
  EXPECT_THAT(recorder.take(), ElementsAre("display-failed interstitial i"));

  // Online again: the caller's next tries go through, and the banner's next refresh fills.
  online = true;
  // The first initialise() came to nothing while offline, so it has to be asked for again; it is
  // not enough for the network to return.
  client.initialise([&] { initDone = true; });
  client.load(AdKind::Interstitial, "i");
  client.update(6.0);
  EXPECT_TRUE(initDone);
  EXPECT_THAT(recorder.take(), ElementsAre("loaded interstitial i"));
  client.update(35.0);  // the refresh armed by the failed load at 5 s
  // No second showBanner() is needed: the request made while offline still holds once an ad has
  // loaded.
  EXPECT_TRUE(client.bannerVisible());
  recorder.take();
  // The network goes with an interstitial in hand: it shows; a load landing offline fails.
  online = false;
  client.load(AdKind::Rewarded, "r");
  // Requested after the rewarded load but reported before it: the show is due at once, the load
  // only at 35.0 + 1.0 = 36.0. Due time comes first, and request order matters only between
  // equals.
  client.show(AdKind::Interstitial, "i");
  client.update(36.0);
  EXPECT_THAT(recorder.take(), ElementsAre("displayed interstitial i", "revenue interstitial i", "load-failed rewarded r"));
  // A load asked for online that lands offline fails too.
  online = true;
  client.load(AdKind::Rewarded, "r");
  online = false;
  // The load was due at 37.0, and the network is checked when it lands as well. The interstitial
  // displayed at 36.0 stays up until 41.0, so no hidden line appears yet.
  client.update(40.0);
  EXPECT_THAT(recorder.take(), ElementsAre("load-failed rewarded r"));
  EXPECT_FALSE(client.isReady(AdKind::Rewarded, "r"));
}

TEST_F(LocalAdClientTest, MRecAutoRefreshStopsAndStartsAndLoadsOnDemand) {
  client.createMRec("m", AdScreenPosition::Centered);
  step(1.0);
  ASSERT_THAT(recorder.take(), ElementsAre("loaded mrec m"));
  client.stopMRecAutoRefresh("m");
  step(100.0);  // the refresh due at 31.0 was cancelled
  EXPECT_THAT(recorder.lines, IsEmpty());
  // Loads once without turning auto-refresh back on, which is why nothing comes by 200.0 although
  // 101.0 + 30 s has long passed.
  client.loadNewMRec("m");
  step(101.0);  // loadLatency after the request at 100.0
  EXPECT_THAT(recorder.take(), ElementsAre("loaded mrec m"));
  step(200.0);
  EXPECT_THAT(recorder.lines, IsEmpty());
  // The interval counts from this call at 200.0, not from the last load at 101.0, so no overdue
  // refresh fires at once.
  client.startMRecAutoRefresh("m");
  step(229.9);
  EXPECT_THAT(recorder.lines, IsEmpty());
  step(230.0);  // 200.0 + 30 s
  EXPECT_THAT(recorder.take(), ElementsAre("loaded mrec m"));
  // An ad is already loaded, so the MRec becomes visible right away, without another update.
  client.showMRec("m");
  EXPECT_TRUE(client.mrecVisible());
}

}  // namespace
}  // namespace engine
