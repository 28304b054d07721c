/*
 * Drives a rewarded-ad request from loading through showing to its outcome, against the local ad
 * client, and checks that the state, the panels and the two counters agree. Each test calls build
 * first, because flow and spinner are null until then. After that time moves only through run, so
 * every wait is a count of 60ths of a second set against the client's load and video times. The
 * failure cases share one test body and differ only in how they are arranged.
 */
#include <ostream>
#include <string>

#include "services/RewardedFlow.h"
#include "services/ServicesFixture.h"

namespace {

using engine::AdKind;
using State = RewardedFlow::State;

// A screen with its loading and playing panels, beside the persistent controllers. The local
// client initialises at 0.5 s and loads in 1 s; a rewarded ad runs 15 s.
struct RewardedFlowTest : ServicesFixture {
  RewardedFlow* flow = nullptr;
  engine::Image* spinner = nullptr;
  int successes = 0, failures = 0;

  // Sets the panels and the indicator before the first frame, so the flow has them when it starts.
  // Without withAds there is no AdsNetwork for the flow to find.
  void build(bool withAds = true) {
    makeControllers("Controllers", withAds);
    auto* screen = t.engine.createObject("Screen");
    flow = screen->addComponent<RewardedFlow>();
    auto* loading = t.engine.createObject("Loading", screen);
    loading->setActive(false);
    spinner = t.engine.createObject("Spinner", loading)->addComponent<engine::Image>();
    spinner->fillAmount = 0;
    auto* playing = t.engine.createObject("Playing", screen);
    playing->setActive(false);
    flow->LoadingPanel = engine::Ref<engine::SceneObject>(loading);
    flow->ShowingPanel = engine::Ref<engine::SceneObject>(playing);
    flow->LoadingIndicator = engine::Ref<engine::Image>(spinner);
    t.frames(1);
  }
  // Returns whether the request was accepted, not how it ended: a request that fails at once still
  // returns true, and one made while another runs returns false.
  bool request(const std::string& location = "") {
    return flow->Request([this] { ++successes; }, [this] { ++failures; }, location);
  }
  // Exactly one panel, or none, is up, and it matches the state.
  void expectState(State s) {
    EXPECT_EQ(flow->state(), s);
    EXPECT_EQ(flow->LoadingPanel->activeSelf(), s == State::Loading);
    EXPECT_EQ(flow->ShowingPanel->activeSelf(), s == State::Shown);
  }
};

TEST_F(RewardedFlowTest, AskedBeforeAnAdIsReadyItWaitsThenShowsThenGrantsOnce) {
  build();
  ASSERT_TRUE(request("Levels_Unlocking"));
  expectState(State::Loading);
  EXPECT_EQ(count("ad show rewarded"), 0) << "no show is asked for while nothing is ready";
  run(0.9);
  expectState(State::Loading);
  EXPECT_GT(spinner->fillAmount, 0.5f) << "the indicator turns while loading";
  EXPECT_FALSE(request()) << "a second request while one runs";
  run(1);  // ready at 1.5 s
  expectState(State::Shown);
  EXPECT_EQ(failures, 0);
  // The video starts at about 1.5 s and ends near 16.5 s. This wait stops at about 15.9 s, still
  // inside it; the next passes the end.
  run(14);
  expectState(State::Shown);
  EXPECT_EQ(successes, 0) << "the reward comes at the video's end, not before";
  run(2);
  expectState(State::Idle);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(count("analytics ad reward Levels_Unlocking 0 TestMediation"), 1);

  // The next request finds the reloaded ad and shows at once.
  run(2);
  ASSERT_TRUE(request());
  run(0.1);
  expectState(State::Shown);
}

// How a request comes to nothing: arranged before or after the request, then the wait.
struct FailureCase {
  const char* what;
  // A plain function pointer, so the lambdas capture nothing and reach everything through the
  // fixture.
  void (*arrange)(RewardedFlowTest&);
  // Seconds after the arrangement and request by which the failure must have run.
  double wait;
};

// GoogleTest finds this by its name and prints the case's label instead of its raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.what; }

struct RewardedFlowFailure : RewardedFlowTest, ::testing::WithParamInterface<FailureCase> {};

TEST_P(RewardedFlowFailure, EndsInTheFailureAloneWithNoPanelLeft) {
  build();
  GetParam().arrange(*this);
  // Skipped when the arrangement has already made the request, as ClosedBeforeItsEnd does.
  if (flow->state() == State::Idle) request();
  run(GetParam().wait);
  expectState(State::Idle);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(successes, 0);
  // Longer than a 1 s load and a 15 s video together, so a late reward would have shown up by now.
  run(20);
  EXPECT_EQ(failures, 1) << "one outcome only, however late the client answers";
  EXPECT_EQ(successes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RewardedFlowFailure,
    ::testing::Values(
        FailureCase{"NoFillUntilTheTimeout", [](RewardedFlowTest& f) { f.hub().localAds().setFillRate(AdKind::Rewarded, 0); }, 9},
        FailureCase{"DisplayFails",
                    [](RewardedFlowTest& f) {
                      // Lets the ad load first (ready at 1.5 s), so that it is the display that
                      // fails and not the load.
                      f.run(2);
                      f.hub().localAds().failNextDisplay(AdKind::Rewarded);
                    },
                    1},
        FailureCase{"ClosedBeforeItsEnd",
                    [](RewardedFlowTest& f) {
                      f.run(2);
                      f.request();
                      f.run(3);
                      f.hub().localAds().closeShowingAd();
                    },
                    1}),
    [](const ::testing::TestParamInfo<FailureCase>& i) { return std::string(i.param.what); });

TEST_F(RewardedFlowTest, WithoutAdControllerTheRequestFailsAtOnce) {
  build(false);
  ASSERT_TRUE(request());
  expectState(State::Idle);
  EXPECT_EQ(failures, 1);
}

TEST_F(RewardedFlowTest, CancelWhileLoadingRunsNeitherOutcome) {
  build();
  request();
  // Still loading: the ad becomes ready about a second after the cancel and must not be shown
  // then.
  run(0.5);
  flow->Cancel();
  expectState(State::Idle);
  run(20);
  EXPECT_EQ(successes + failures, 0);
  EXPECT_EQ(count("ad show rewarded"), 0);
  ASSERT_TRUE(request()) << "a new request after giving up";
  run(0.1);
  expectState(State::Shown);
  flow->Cancel();  // the video plays on: only the ad ends it
  expectState(State::Shown);
}

}  // namespace
