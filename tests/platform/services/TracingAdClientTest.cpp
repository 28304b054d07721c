/*
 * Checks that TracingAdClient passes calls on to a LocalAdClient and writes a line for each
 * request and result. The tests collect the lines in a vector and move time on by hand with
 * update, so the order of the whole exchange can be compared. The game's listener is set on the
 * tracing client, which must write its own line for a result before the game hears of it.
 */
#include "platform/services/TracingAdClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/services/LocalAdClient.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Puts the game's callbacks in the same list as the trace, to show which comes first.
class GameListener : public AdListener {
 public:
  // Keeps a reference, so the list must outlive the listener.
  explicit GameListener(std::vector<std::string>& out) : out_(out) {}
  void onAdDisplayed(AdKind k, const std::string&) override {
    out_.push_back("game displayed " + std::string(adKindName(k)));
  }
  void onAdRewardReceived(AdKind, const std::string&, const std::string& label, int amount) override {
    out_.push_back("game reward " + label + " " + std::to_string(amount));
  }

 private:
  std::vector<std::string>& out_;
};

// Fixed latencies make the update times below exact, and a fill rate of 0 makes an app-open load
// certain to fail.
LocalAdSettings settings() {
  LocalAdSettings s;
  s.initLatency = 0.5;
  s.loadLatency = 1.0;
  s.duration[adKindIndex(AdKind::Rewarded)] = 10.0;
  s.refreshInterval = 30.0;
  s.fillRate[adKindIndex(AdKind::AppOpen)] = 0.0;
  return s;
}

TEST(TracingAdClient, WritesOneLinePerRequestLoadDisplayHideAndReward) {
  LocalAdClient local(settings(), 3u);
  std::vector<std::string> lines;
  TracingAdClient ads(local, [&](const std::string& line) { lines.push_back(line); });
  GameListener game(lines);
  ads.setListener(&game);

  // The banner and both loads are asked for before initialisation has finished, and their request
  // lines must appear at once, in call order.
  ads.initialise({});
  ads.createBanner("b", AdScreenPosition::BottomCenter);
  ads.showBanner("b");
  ads.load(AdKind::Rewarded, "r");
  ads.load(AdKind::AppOpen, "a");
  ads.update(0.5);
  // The loads were asked for at 0 and take 1 second, so they are answered here. The latency runs
  // from the request and not from the end of initialisation at 0.5.
  ads.update(1.0);
  ads.show(AdKind::Rewarded, "r");
  // No interstitial was loaded, so showing it must end in a display failure.
  ads.show(AdKind::Interstitial, "i");
  // Showing is answered by the next update, not inside show: the display, the game's callback and
  // the failure are all written here.
  ads.update(1.1);
  // The reward is written before the close, and the game gets its callback between the two.
  ads.update(11.1);  // displayed at 1.1, 10 s long
  ads.hideBanner("b");

  EXPECT_THAT(lines, ElementsAre("ad init", "ad request banner", "ad show banner",
                                 "ad request rewarded", "ad request app-open", "ad initialised",
                                 "ad loaded banner", "ad loaded rewarded", "ad load-failed app-open",
                                 "ad show rewarded", "ad show interstitial", "ad display rewarded",
                                 "game displayed rewarded", "ad display-failed interstitial",
                                 "ad reward rewarded", "game reward reward 1", "ad closed rewarded",
                                 "ad hide banner"));
  EXPECT_TRUE(ads.bannerVisible() == local.bannerVisible());
}

// A full-screen ad that goes away was closed by the player (or its time ran out); only the game's
// own banner and medium rectangle are hidden.
TEST(TracingAdClient, AFullScreenAdIsClosedAndAViewIsHidden) {
  LocalAdClient local(settings(), 3u);
  std::vector<std::string> lines;
  TracingAdClient ads(local, [&](const std::string& line) { lines.push_back(line); });
  ads.initialise({});
  ads.update(0.5);
  ads.createMRec("m", AdScreenPosition::BottomLeft);
  ads.load(AdKind::Interstitial, "i");
  // Both the rectangle and the interstitial were asked for at 0.5, so they load at 1.5.
  ads.update(1.5);
  ads.show(AdKind::Interstitial, "i");
  ads.update(1.6);
  // Hidden while the full-screen ad is still up, so the two ways of going away appear as separate
  // lines with different words.
  ads.hideMRec("m");
  ads.update(10.0);  // past its 5 s, before the views refresh at 30 s
  EXPECT_THAT(lines, ElementsAre("ad init", "ad initialised", "ad request mrec", "ad request interstitial",
                                 "ad loaded mrec", "ad loaded interstitial", "ad show interstitial",
                                 "ad display interstitial", "ad hide mrec", "ad closed interstitial"));
}

TEST(TracingAdClient, NamesTheUnitWhenAskedTo) {
  LocalAdClient local(settings(), 3u);
  std::vector<std::string> lines;
  // The last argument adds the unit's name to the lines; the other tests leave it out and get the
  // kind alone.
  TracingAdClient ads(local, [&](const std::string& line) { lines.push_back(line); }, true);
  ads.load(AdKind::Interstitial, "level-end");
  ads.update(1.0);
  EXPECT_THAT(lines, ElementsAre("ad request interstitial level-end",
                                 "ad loaded interstitial level-end"));
}

}  // namespace
}  // namespace engine
