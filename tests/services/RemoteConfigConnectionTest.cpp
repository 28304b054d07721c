#include <fstream>

#include "services/ServicesFixture.h"

namespace {

struct PollCase {
  double onlineAt;
  double firstRequest;  // 2 s after the start, then every 17 s: 2, 19, 36
};

struct PollingTest : ServicesFixture, ::testing::WithParamInterface<PollCase> {};

TEST_P(PollingTest, RemoteValuesAreAskedAt2sThenEvery17sUntilTheyArrive) {
  const PollCase c = GetParam();
  // No analytics behaviour: only the remote behaviour's per-frame request initialises the
  // client, and only while online (it is ready 0.2 s later).
  t.engine.device().setReachability(engine::Reachability::NotReachable);
  auto* remote = makeControllers("Remote", false, false)->getComponent<RemoteConfigConnection>();
  const double start = 1.0 / 60;  // starts in the first frame
  run(c.onlineAt);
  t.engine.device().setReachability(engine::Reachability::LocalNetwork);
  run(80 - c.onlineAt);
  const auto requests = timesOf("analytics remote-config request");
  ASSERT_EQ(requests.size(), 1u) << "the values arrived, so the polling stopped";
  // Each restarted sequence counts from the frame it woke in, so it may land up to a frame late
  // per restart (at most two restarts here).
  EXPECT_NEAR(requests[0] - start, c.firstRequest, 0.05);
  EXPECT_TRUE(remote->connectionBuild);
}

INSTANTIATE_TEST_SUITE_P(OnlineAt, PollingTest, ::testing::Values(PollCase{0, 2}, PollCase{10, 19}, PollCase{30, 36}),
                         [](const auto& info) { return "online_at_" + std::to_string(int(info.param.onlineAt)); });

// Offline nothing is asked for and every flag allows its ads, though the analytics behaviour
// asks the client to initialise at once; the polling finds the network when it comes back.
TEST_F(ServicesFixture, OfflineNoRequestIsMadeAndTheFlagsStayTrue) {
  std::ofstream(hub().dataDir() / "remote_config.json") << R"({"interstitialDisplay": "false"})";
  t.engine.device().setReachability(engine::Reachability::NotReachable);
  auto* remote = makeControllers("Controllers", false)->getComponent<RemoteConfigConnection>();
  run(40);
  EXPECT_EQ(count("analytics remote-config request"), 0);
  EXPECT_FALSE(remote->connectionBuild);
  EXPECT_EQ(remote->InterstitialHandler, "true");
  EXPECT_TRUE(remote->ReturnInterstitialState());
  t.engine.device().setReachability(engine::Reachability::Carrier);
  run(20);  // the next poll, at 53 s
  const auto requests = timesOf("analytics remote-config request");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_NEAR(requests[0], 53, 0.1);
  EXPECT_TRUE(remote->connectionBuild);
  EXPECT_FALSE(remote->ReturnInterstitialState());
}

TEST_F(ServicesFixture, AFlagIsOnOnlyWhenItsTextIsExactlyTrue) {
  std::ofstream(hub().dataDir() / "remote_config.json")
      << R"({"bannerRightDisplay": "True", "bannerDisplayB2": "", "customBannerDisplay": "true",
            "interstitialDisplay": "false"})";  // openAppDisplay missing: "true"
  auto* o = makeControllers("Controllers");
  auto* remote = o->getComponent<RemoteConfigConnection>();
  auto* ads = o->getComponent<AdsNetwork>();
  run(2);  // request at 2.017, values 0.3 s later
  EXPECT_TRUE(remote->ReturnInterstitialState()) << "before the values arrive every flag allows";
  ads->ShowInterstitial();
  EXPECT_EQ(count("ad show interstitial"), 1);
  run(1);
  EXPECT_TRUE(remote->connectionBuild);
  struct Flag {
    const char* key;
    bool (RemoteConfigConnection::*read)() const;
    bool on;
  };
  for (const Flag f : {Flag{"bannerRightDisplay", &RemoteConfigConnection::ReturnBannerState, false},
                       Flag{"bannerDisplayB2", &RemoteConfigConnection::ReturnBannerB2State, false},
                       Flag{"customBannerDisplay", &RemoteConfigConnection::ReturnCustomBannerState, true},
                       Flag{"interstitialDisplay", &RemoteConfigConnection::ReturnInterstitialState, false},
                       Flag{"openAppDisplay", &RemoteConfigConnection::ReturnAppOpenState, true}})
    EXPECT_EQ((remote->*f.read)(), f.on) << f.key;
  run(6);
  ads->ShowInterstitial("Loading");
  run(1);
  EXPECT_EQ(count("ad show interstitial"), 1) << "the interstitial flag is off";
  EXPECT_EQ(count("ad request interstitial"), 2) << "a refused show asks for no load either";
}

}  // namespace
