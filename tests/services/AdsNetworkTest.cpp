#include <cctype>
#include <functional>

#include "services/ServicesFixture.h"

namespace {

using engine::AdKind;

struct AdsTest : ServicesFixture {
  AdsNetwork* ads = nullptr;
  RemoteConfigConnection* remote = nullptr;
  int successes = 0, failures = 0;

  void SetUp() override {
    auto* o = makeControllers("Controllers");
    ads = o->getComponent<AdsNetwork>();
    remote = o->getComponent<RemoteConfigConnection>();
    t.frames(1);  // start: the client is asked to initialise (0.5 s), then loads take 1 s
  }
  std::function<void()> success() {
    return [this] { ++successes; };
  }
  std::function<void()> fail() {
    return [this] { ++failures; };
  }
};

TEST_F(AdsTest, RewardedRequestRunsExactlyOneOutcome) {
  // Nothing is ready yet: the failure runs before the call returns, and a load is asked for.
  ads->ShowRewardedAd(success(), fail(), "Levels_Unlocking");
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(count("ad request rewarded"), 1);
  EXPECT_EQ(ads->rewardedAdLocation, "Levels_Unlocking");

  run(2);  // initialised at 0.5, rewarded ready at 1.5
  ads->ShowRewardedAd(success(), fail());  // no label: the last one stays
  EXPECT_EQ(failures, 1);
  run(16);  // a rewarded ad runs 15 s, then grants
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(count("analytics ad reward Levels_Unlocking 0 TestMediation"), 1);

  // A display that fails reloads and runs the failure, never the success.
  run(2);
  hub().localAds().failNextDisplay(AdKind::Rewarded);
  ads->ShowRewardedAd(success(), fail());
  run(1);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 2);
}

TEST_F(AdsTest, RewardGuardHoldsForOneSecondOfScaledTimeThroughAPause) {
  ads->successAction = success();
  run(1);  // initialised: the reward callback is registered
  ASSERT_TRUE(ads->initialized);
  auto grant = [this] { static_cast<engine::AdListener&>(*ads).onAdRewardReceived(AdKind::Rewarded, "rewarded-1", "r", 1); };
  grant();
  grant();
  EXPECT_EQ(successes, 1) << "two grants in the same second";
  t.engine.time().setTimeScale(0);
  run(3);  // 3 s of real time, 0 of game time
  grant();
  EXPECT_EQ(successes, 1) << "the guard must wait in game time";
  t.engine.time().setTimeScale(1);
  run(0.5);  // 0.5 s of game time since the grant
  grant();
  EXPECT_EQ(successes, 1);
  run(0.6);  // 1.1 s > 1 s
  grant();
  EXPECT_EQ(successes, 2);
}

struct ViewCase {
  const char* what;
  const char* bannerFlag;
  const char* mrecFlag;
  std::function<void(AdsNetwork&)> beforeLoad;
  bool banner, mrec;
  // Whether the next load puts the view back: not for a shown view whose flag is off, since a
  // refused show leaves the view to whoever moved it.
  bool bannerReapplied = true, mrecReapplied = true;
};

struct ViewsTest : AdsTest, ::testing::WithParamInterface<ViewCase> {};

TEST_P(ViewsTest, VisibilityIsAppliedAgainOnEveryLoadAndGatedByTheFlags) {
  const ViewCase& c = GetParam();
  remote->BannerHandler = c.bannerFlag;
  remote->CustomBannerHandler = c.mrecFlag;
  c.beforeLoad(*ads);
  run(2);  // the views load 1 s after initialisation
  EXPECT_EQ(hub().ads().bannerVisible(), c.banner);
  EXPECT_EQ(hub().ads().mrecVisible(), c.mrec);
  // Someone else flips the views; the next refresh (30 s) puts back what the game asked.
  c.banner ? hub().ads().hideBanner("banner-1") : hub().ads().showBanner("banner-1");
  c.mrec ? hub().ads().hideMRec("mrec-1") : hub().ads().showMRec("mrec-1");
  ASSERT_NE(hub().ads().bannerVisible(), c.banner);
  run(31);
  EXPECT_EQ(hub().ads().bannerVisible(), c.bannerReapplied ? c.banner : !c.banner) << "after a refresh";
  EXPECT_EQ(hub().ads().mrecVisible(), c.mrecReapplied ? c.mrec : !c.mrec) << "after a refresh";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewsTest,
    ::testing::Values(ViewCase{"defaults show both", "true", "true", [](AdsNetwork&) {}, true, true},
                      ViewCase{"hidden before its load", "true", "true", [](AdsNetwork& a) { a.HideBanner(); }, false, true},
                      ViewCase{"banner flag off", "false", "true", [](AdsNetwork& a) { a.ShowBanner(); }, false, true, false, true},
                      ViewCase{"hide, then a show the flag refuses", "True", "true",
                               [](AdsNetwork& a) {
                                 a.HideBanner();
                                 a.ShowBanner();
                               },
                               false, true},
                      ViewCase{"mrec flag off", "true", "false", [](AdsNetwork& a) { a.ShowMREC(); }, true, false, true, false},
                      ViewCase{"mrec hidden before its load", "true", "true", [](AdsNetwork& a) { a.HideMREC(); }, true, false}),
    [](const auto& info) {
      std::string n = info.param.what;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(AdsTest, InterstitialLabelsReachTheAnalyticsReport) {
  run(2);  // ready
  ads->ShowInterstitial("Loading");
  run(1);
  EXPECT_EQ(count("analytics ad interstitial Loading 0 TestMediation"), 1);
  run(7);  // up 5 s, hidden, reloaded 1 s later
  ads->ShowInterstitial();
  run(1);
  EXPECT_EQ(count("analytics ad interstitial Loading 0 TestMediation"), 2) << "no label keeps the last one";

  run(7);
  remote->InterstitialHandler = "false";
  const int shows = count("ad show interstitial");
  ads->ShowInterstitial("LevelSkipped_3");
  run(1);
  EXPECT_EQ(ads->interstitialAdLocation, "LevelSkipped_3") << "the label is kept even when the flag refuses";
  EXPECT_EQ(count("ad show interstitial"), shows);
}

TEST_F(AdsTest, AppOpenIsReportedWhenDismissed) {
  run(2);
  ads->ShowAppOpenAd();
  run(1);
  EXPECT_EQ(count("ad display app-open"), 1);
  EXPECT_EQ(count("analytics custom TestMediation_AppOpen_Displayed"), 0) << "reported at dismissal, not display";
  run(3);  // up 3 s
  EXPECT_EQ(count("analytics custom TestMediation_AppOpen_Displayed"), 1);
}

struct OfflineAdsTest : ServicesFixture {};

TEST_F(OfflineAdsTest, InitialisationIsRetriedEveryFiveSecondsOfRealTime) {
  t.engine.device().setReachability(engine::Reachability::NotReachable);
  auto* ads = makeControllers("Controllers")->getComponent<AdsNetwork>();
  t.engine.time().setTimeScale(0);  // paused: the retry runs on real time
  run(12.5);
  // First attempt at the first frame (1/60 s), then every 5 s: 0.017, 5.017, 10.017.
  const auto attempts = timesOf("log AdsNetwork: no internet; initialisation retried in 5 s");
  ASSERT_EQ(attempts.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(attempts[i], 1.0 / 60 + 5.0 * i, 0.02) << i;
  EXPECT_EQ(count("ad init"), 0);

  t.engine.device().setReachability(engine::Reachability::Carrier);
  run(5);
  const auto inits = timesOf("ad init");
  ASSERT_EQ(inits.size(), 1u);
  EXPECT_NEAR(inits[0], 1.0 / 60 + 15.0, 0.02);  // the pending retry, not an earlier one
  EXPECT_TRUE(ads->initialized);
  EXPECT_EQ(timesOf("log AdsNetwork: no internet; initialisation retried in 5 s").size(), 3u);
}

TEST_F(AdsTest, ASecondCopyDestroysItselfAndTheFirstKeepsItsState) {
  run(2);
  ads->ShowInterstitial("Loading");
  auto* analytics = GameAnalytics::instance.get();
  auto* copy = makeControllers("Copy");
  for (auto* b : std::vector<engine::Behaviour*>{copy->getComponent<AdsNetwork>(), copy->getComponent<GameAnalytics>(),
                                                 copy->getComponent<RemoteConfigConnection>()})
    EXPECT_TRUE(b->object().destroyed());
  t.frames(2);
  EXPECT_EQ(t.engine.findObject("/Copy"), nullptr);
  EXPECT_EQ(AdsNetwork::instance.get(), ads);
  EXPECT_EQ(RemoteConfigConnection::instance.get(), remote);
  EXPECT_EQ(GameAnalytics::instance.get(), analytics);
  EXPECT_TRUE(ads->initialized);
  EXPECT_EQ(ads->interstitialAdLocation, "Loading");
  EXPECT_EQ(count("ad init"), 1);
  // The client's callbacks still reach the first controller.
  run(8);
  ads->ShowRewardedAd(success(), fail());
  run(16);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 0);
}

}  // namespace
