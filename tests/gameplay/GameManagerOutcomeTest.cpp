// Completion and failure: their timelines, guards, coins and the saved progress with Retry.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gameplay/GameplayFixture.h"

using gameplay_test::GameplayScene;
using gameplay_test::kFrame;
using gameplay_test::LevelSetup;

namespace {

struct Milestone {
  const char* what;
  double at;  // scaled seconds after the call
  std::function<bool(GameplayScene&)> reached;
};

// Each milestone must be reached no earlier than its time and within one frame after it.
void checkTimeline(GameplayScene& g, const std::vector<Milestone>& steps) {
  const double start = g.now();
  for (const auto& m : steps) {
    for (int n = 0; !m.reached(g) && n < 600; ++n) g.frames(1);
    const double at = g.now() - start;
    EXPECT_GE(at, m.at - 1e-6) << m.what;
    EXPECT_LE(at, m.at + kFrame + 1e-6) << m.what;
  }
}

}  // namespace

TEST(GameManagerOutcome, CompletionTimeline) {
  GameplayScene g({.levelNumber = 3, .controllers = true});
  g.frames(2);
  g.gm->OnLevelComplete();
  EXPECT_EQ(g.gm->gameStatus, GameStatus::LevelComplete);
  EXPECT_TRUE(g.gm->IsCompleted);
  checkTimeline(g, {
                       {"interstitial shown", 2.0, [](GameplayScene& s) { return s.count("ad show interstitial") == 1; }},
                       {"ad notice hidden, HUD off", 2.15,
                        [](GameplayScene& s) { return !s.dialog(5) && !s.shown(s.gm->hud) && !s.controls->enabled; }},
                       {"coins credited", 2.15, [](GameplayScene& s) { return s.pref(keys::Cash) == 100; }},
                       {"dialog 1 and progress", 2.4, [](GameplayScene& s) { return s.dialog(1) && s.pref(keys::Level_Number) == 4; }},
                       {"slow motion", 2.65, [](GameplayScene& s) { return s.t.engine.time().timeScale() == 0.25f; }},
                   });
  EXPECT_TRUE(g.gm->isLevelCompButRetry);
}

TEST(GameManagerOutcome, FailureTimeline) {
  GameplayScene g({.levelNumber = 3, .controllers = true});
  g.frames(2);
  g.gm->OnLevelFail();
  EXPECT_EQ(g.gm->gameStatus, GameStatus::GameOver);
  checkTimeline(g, {
                       {"interstitial shown", 2.0, [](GameplayScene& s) { return s.count("ad show interstitial") == 1; }},
                       {"ad notice hidden, fail cue", 2.15,
                        [](GameplayScene& s) { return !s.dialog(5) && s.count("sound LevelFail") == 1; }},
                       {"dialog 3, HUD off", 3.15,
                        [](GameplayScene& s) { return s.dialog(3) && !s.shown(s.gm->hud) && s.gm->isGameOver; }},
                   });
  // Not a time-out: the title stays the scene's own.
  EXPECT_EQ(g.gm->GameOverTitile->sprite.path, "sprites/level_failed.png");
  EXPECT_EQ(g.pref(keys::Cash), 0);
}

TEST(GameManagerOutcome, GuardsIgnoreTheOtherOutcomeButReportEveryCall) {
  struct Case {
    bool completeFirst;
  } cases[] = {{true}, {false}};
  for (const auto& c : cases) {
    GameplayScene g({.levelNumber = 5, .controllers = true});
    g.frames(2);
    auto first = [&] { c.completeFirst ? g.gm->OnLevelComplete() : g.gm->OnLevelFail(); };
    auto second = [&] { c.completeFirst ? g.gm->OnLevelFail() : g.gm->OnLevelComplete(); };
    first();
    g.frames(60);
    second();
    first();  // a repeat of the first runs no second sequence either
    g.frames(300);
    EXPECT_EQ(g.gm->gameStatus, c.completeFirst ? GameStatus::LevelComplete : GameStatus::GameOver);
    EXPECT_EQ(g.dialog(1), c.completeFirst);
    EXPECT_EQ(g.dialog(3), !c.completeFirst);
    EXPECT_EQ(g.count("ad show interstitial"), 1);  // one outcome sequence, one interstitial
    EXPECT_EQ(g.count("sound LevelFail"), c.completeFirst ? 0 : 1);
    // Reports go out on every call, ignored ones included.
    EXPECT_EQ(g.count("analytics custom Level Number=5 Status=Completed"), c.completeFirst ? 2 : 1);
    EXPECT_EQ(g.count("analytics custom Level Number=5 Status=Failed"), c.completeFirst ? 1 : 2);
    EXPECT_EQ(g.pref(keys::Cash), c.completeFirst ? 100 : 0);
  }
}

TEST(GameManagerOutcome, CoinsAndCheckpoints) {
  GameplayScene g({.levelNumber = 1});
  g.t.engine.prefs().setInt(keys::Cash, 40);
  g.frames(2);
  g.gm->OnCoinsCount(7);
  g.gm->OnCoinPickAtCheckPoint();
  EXPECT_EQ(g.gm->CoinsCountTxt->text, "12");  // 7 + 5
  EXPECT_EQ(g.gm->TotalCoinsCount, 1);
  g.gm->OnCheckPoint(5, 2);
  EXPECT_EQ(g.gm->CheckpointText->text, "5 / 2");
  g.gm->OnLevelComplete();
  g.until([&] { return g.dialog(1); });
  EXPECT_EQ(g.pref(keys::Cash), 152);  // 40 + 12 picked + 100, saved before the count runs
  // The dialog's numbers run up from the old total, never back, and stop on what was earned.
  std::vector<int> totals, picked;
  g.until([&] {
    totals.push_back(std::stoi(g.gm->TotalCoinsCountTxt->text));
    picked.push_back(std::stoi(g.gm->CoinsCountTxt->text));
    return g.gm->TotalCoinsCountTxt->text == "152" && g.gm->CoinsCountTxt->text == "12";
  }, 3);
  ASSERT_GE(totals.size(), 3u);
  EXPECT_LT(totals.front(), 152);
  EXPECT_GE(totals.front(), 40);
  EXPECT_TRUE(std::is_sorted(totals.begin(), totals.end()));
  EXPECT_TRUE(std::is_sorted(picked.begin(), picked.end()));
  g.frames(120);
  EXPECT_EQ(g.gm->TotalCoinsCountTxt->text, "152");
  EXPECT_EQ(g.gm->CoinsCountTxt->text, "12");
}

// The last level's dialog shows the reward in its own numbers; the other dialog's stay untouched.
TEST(GameManagerOutcome, TheLastLevelDialogCountsTheReward) {
  GameplayScene g({.levelNumber = 15});
  g.t.engine.prefs().setInt(keys::Cash, 40);
  g.frames(2);
  g.gm->OnCoinsCount(3);
  g.gm->OnLevelComplete();
  g.until([&] { return g.dialog(2); });
  EXPECT_FALSE(g.dialog(1));
  EXPECT_EQ(g.pref(keys::Cash), 143);
  g.frames(120);
  EXPECT_EQ(g.gm->LastLevelTotalTxt->text, "143");
  EXPECT_EQ(g.gm->LastLevelCoinsTxt->text, "3");
  EXPECT_EQ(g.gm->TotalCoinsCountTxt->text, "");
}

// The hooks scene content calls with two arguments: checkpoints, and leaving for a scene.
TEST(GameManagerOutcome, SceneBindingsCallTheTwoArgumentHooks) {
  GameplayScene g({.levelNumber = 1});
  g.frames(2);
  auto bound = [&](const char* op, std::vector<engine::OpArg> args) {
    engine::Binding b;
    b.target = engine::Ref<engine::Component>(g.gm);
    b.op = op;
    b.args = std::move(args);
    return b;
  };
  EXPECT_TRUE(bound("OnCheckPoint", {engine::OpArg::ofInt(5), engine::OpArg::ofInt(2)}).invoke());
  EXPECT_EQ(g.gm->CheckpointText->text, "5 / 2");
  const double t0 = g.now();
  EXPECT_TRUE(bound("LoadingScreen", {engine::OpArg::ofString("02_MainMenu"), engine::OpArg::ofFloat(1.5f)}).invoke());
  EXPECT_TRUE(g.shown(g.gm->Loading));
  // The scene is asked for 0.5 s after the wait; this engine has no build order and says so by name.
  ASSERT_GE(g.until([&] { return g.count("cannot load scene \"02_MainMenu\"") == 1; }, 5), 0);
  EXPECT_NEAR(g.now() - t0, 2.0, kFrame + 1e-6);
}

TEST(GameManagerOutcome, FailureDialogSaysWhyTheLevelFailed) {
  struct Case {
    const char* what;
    std::vector<std::string> reasons;  // given before the failure, in order
    bool timeOver;
    const char* shown;
  } cases[] = {
      {"one hazard", {"Hit by a laser!"}, false, "Hit by a laser!"},
      {"the first of two hazards counts", {"Seen by a drone!", "You fell!"}, false, "Seen by a drone!"},
      {"the timer says so itself", {}, true, "Time ran out!"},
      {"no reason given: no line", {}, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameplayScene g({.levelNumber = 3});
    auto* reason = g.t.engine.createObject("Reason")->addComponent<engine::Text>();
    reason->setText("stale");
    g.gm->FailReasonTxt = reason;
    g.frames(2);
    for (const auto& r : c.reasons) g.gm->SetFailReason(r);
    g.gm->IsTimeOver = c.timeOver;
    g.gm->OnLevelFail();
    g.gm->SetFailReason("Caught by the rats!");  // after the failure: ignored
    g.until([&] { return g.dialog(3); });
    EXPECT_EQ(reason->text, c.shown);
  }
}

// A balance near the top stays at the top after a completion instead of wrapping negative.
TEST(GameManagerOutcome, CoinsStopAtTheTopOfTheBalance) {
  GameplayScene g({.levelNumber = 1});
  g.t.engine.prefs().setInt(keys::Cash, std::numeric_limits<int>::max() - 50);
  g.frames(2);
  g.gm->OnLevelComplete();
  g.until([&] { return g.dialog(1); });
  EXPECT_EQ(g.pref(keys::Cash), std::numeric_limits<int>::max());
  g.frames(120);  // the count runs up to the saved total
  EXPECT_EQ(g.gm->TotalCoinsCountTxt->text, std::to_string(std::numeric_limits<int>::max()));
}

// Every saved int the store holds, missing keys reading 0, without the coin balance, which a
// completion credits for good.
std::map<std::string, int> progressKeys(engine::PrefsStore& prefs) {
  std::map<std::string, int> out;
  for (const auto& e : prefs.list())
    if (e.key != keys::Cash && e.type == engine::PrefType::Int) out[e.key] = e.intValue;
  return out;
}

void expectSameProgress(std::map<std::string, int> before, std::map<std::string, int> after, const char* name) {
  // A key written back to 0 reads as a key never written.
  std::erase_if(before, [](const auto& kv) { return kv.second == 0; });
  std::erase_if(after, [](const auto& kv) { return kv.second == 0; });
  EXPECT_EQ(after, before) << name;
}

TEST(GameManagerProgress, CompletionThenRetryTable) {
  struct Case {
    const char* name;
    int levelNumber, levelCompleted, mode;
    bool nextAlreadyOpen;  // "levels_" + mode + "_" + (played index + 1) was 1 before
    int played;            // level number the scene plays (after the clamp)
    // After the completion:
    int number, completed;
    const char* unlocked;  // key set to 1, or null when nothing unlocks
    int dialog;
  } cases[] = {
      // N=2 < C=3, C-N=1: C=4, N=3; index 1 -> 2 unlocks levels_0_2; N=3+1=4.
      {"frontier one ahead", 2, 3, 0, false, 2, 4, 4, "levels_0_2", 1},
      // C=0: N=5+1=6, index 4 -> 5 unlocks levels_1_5.
      {"no frontier", 5, 0, 1, false, 5, 6, 0, "levels_1_5", 1},
      {"next level already open", 5, 0, 1, true, 5, 6, 0, "levels_1_5", 1},
      // N=4 is not < C=4: only N+1.
      {"frontier equal", 4, 4, 0, false, 4, 5, 4, "levels_0_4", 1},
      // C-N=2: only N+1.
      {"frontier two ahead", 3, 5, 0, false, 3, 4, 5, "levels_0_3", 1},
      {"frontier behind", 6, 2, 0, false, 6, 7, 2, "levels_0_6", 1},
      // Index 13 is not the last: N=14+1=15, levels_0_14 unlocked.
      {"before last", 14, 0, 0, false, 14, 15, 0, "levels_0_14", 1},
      // Index 14 is the last: dialog 2, nothing saved.
      {"last", 15, 0, 0, false, 15, 15, 0, nullptr, 2},
      // A saved 0 plays level 1 and is saved back as 1: N=1+1=2, so Next plays level 2.
      {"saved 0", 0, 0, 0, false, 1, 2, 0, "levels_0_1", 1},
      // The clamped N=1 with C=2 meets the frontier rule: C=3, N=2, then N=3.
      {"saved 0, frontier 2", 0, 2, 0, false, 1, 3, 3, "levels_0_1", 1},
      // Beyond the records: clamped to the last level, saved back as 15.
      {"saved 40", 40, 0, 0, false, 15, 15, 0, nullptr, 2},
  };
  for (const auto& c : cases) {
    GameplayScene g({.levelNumber = c.levelNumber, .mode = c.mode, .levelCompleted = c.levelCompleted, .controllers = true});
    auto& prefs = g.t.engine.prefs();
    if (c.nextAlreadyOpen) prefs.setInt(keys::levelUnlocked(c.mode, c.played), 1);
    g.frames(2);
    EXPECT_EQ(g.gm->LevelNumber, c.played - 1) << c.name;
    EXPECT_EQ(g.pref(keys::Level_Number), c.played) << c.name;
    const auto before = progressKeys(prefs);
    g.gm->OnLevelComplete();
    g.until([&] { return g.dialog(c.dialog); });
    g.frames(20);
    EXPECT_EQ(g.pref(keys::Level_Number), c.number) << c.name;
    EXPECT_EQ(g.pref(keys::Level_Completed), c.completed) << c.name;
    if (c.unlocked) EXPECT_EQ(g.pref(c.unlocked), 1) << c.name;
    EXPECT_EQ(g.gm->IsLastLevel, c.dialog == 2) << c.name;
    EXPECT_EQ(g.t.engine.time().timeScale(), 0.25f) << c.name;
    g.gm->Retry();
    EXPECT_EQ(g.t.engine.time().timeScale(), 1.0f) << c.name;
    EXPECT_TRUE(g.shown(g.gm->Loading)) << c.name;
    // Retry replays the same level with the progress as it was before the completion.
    EXPECT_EQ(g.pref(keys::Level_Number), c.played) << c.name;
    expectSameProgress(before, progressKeys(prefs), c.name);
    // The restart is reported for the level that is replayed.
    EXPECT_EQ(g.count("analytics custom Level Number=" + std::to_string(c.played) + " Status=Restarted"), 1) << c.name;
    // A second press finds nothing left to undo.
    g.gm->Retry();
    expectSameProgress(before, progressKeys(prefs), c.name);
  }
}

TEST(GameManagerProgress, RetryWithoutACompletionChangesNothing) {
  for (bool failFirst : {false, true}) {
    GameplayScene g({.levelNumber = 7, .levelCompleted = 8});
    g.frames(2);
    if (failFirst) {
      g.gm->OnLevelFail();
      g.until([&] { return g.dialog(3); });
    } else {
      g.gm->Pause();
    }
    g.gm->Retry();
    EXPECT_EQ(g.pref(keys::Level_Number), 7);
    EXPECT_EQ(g.pref(keys::Level_Completed), 8);
    EXPECT_EQ(g.t.engine.time().timeScale(), 1.0f);
  }
}
