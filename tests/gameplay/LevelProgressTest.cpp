// The progress rules on a bare store: a completion and its undo, and the rewarded unlock as the
// level buttons then show it.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

#include "base/PrefKeys.h"
#include "gameplay/LevelProgress.h"
#include "platform/prefs/PrefsStore.h"

namespace {

std::map<std::string, int> nonZeroInts(const engine::PrefsStore& prefs) {
  std::map<std::string, int> out;
  for (const auto& e : prefs.list())
    if (e.type == engine::PrefType::Int && e.intValue != 0) out[e.key] = e.intValue;
  return out;
}

// "o" open (with its play mark), "*" finished (with its star), "L" locked, "A" locked with the ad mark.
std::string layout(engine::PrefsStore& prefs, int count) {
  std::string s;
  for (const auto& b : progress::levelButtons(prefs, count)) {
    if (b.interactable && !b.lockMark && !b.adMark && b.playMark != b.doneMark)
      s += b.doneMark ? '*' : 'o';
    else if (!b.interactable && b.lockMark)
      s += b.adMark ? 'A' : 'L';
    else
      s += '?';
  }
  return s;
}

}  // namespace

TEST(LevelProgress, CompletionAndItsUndo) {
  struct Case {
    const char* name;
    int n, c, index, count;  // saved Level_Number and Level_Completed, played index, records
    int nAfter, cAfter;
    const char* unlocked;  // null: nothing unlocks
  } cases[] = {
      // C-N=1: C=4, N=3, then N=4 and index 2 unlocks; Level_Number is written twice.
      {"frontier one ahead", 2, 3, 1, 15, 4, 4, "levels_1_2"},
      {"frontier zero", 5, 0, 4, 15, 6, 0, "levels_1_5"},
      {"frontier equal", 4, 4, 3, 15, 5, 4, "levels_1_4"},
      {"frontier two ahead", 3, 5, 2, 15, 4, 5, "levels_1_3"},
      {"frontier behind", 6, 2, 5, 15, 7, 2, "levels_1_6"},
      {"before last", 14, 0, 13, 15, 15, 0, "levels_1_14"},
      // An index at the records' end has no next level: only the frontier rule runs.
      {"past the records", 3, 4, 15, 15, 4, 5, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto prefs = engine::PrefsStore::inMemory();
    prefs->setInt(keys::SceneNumber, 1);
    prefs->setInt(keys::Level_Number, c.n);
    prefs->setInt(keys::Level_Completed, c.c);
    prefs->setInt(keys::levelUnlocked(1, 0), 1);
    const auto before = nonZeroInts(*prefs);
    const progress::Advance done = progress::advanceOnCompletion(*prefs, c.index, c.count);
    EXPECT_EQ(prefs->getInt(keys::Level_Number), c.nAfter);
    EXPECT_EQ(prefs->getInt(keys::Level_Completed), c.cAfter);
    if (c.unlocked) EXPECT_EQ(prefs->getInt(c.unlocked), 1);
    EXPECT_EQ(done.levelIndexStep, c.unlocked ? 1 : 0);
    progress::rollBack(*prefs, done);
    EXPECT_EQ(nonZeroInts(*prefs), before);
  }
}

TEST(LevelProgress, RewardedUnlockOpensTheFirstLockedLevelOrIsNotOffered) {
  auto prefs = engine::PrefsStore::inMemory();
  prefs->setInt(keys::SceneNumber, 1);
  // Fresh: the first level opens for good, the mark sits on the first locked one, index 1.
  EXPECT_EQ(layout(*prefs, 6), "oALLLL");
  EXPECT_EQ(prefs->getInt(keys::levelUnlocked(1, 0)), 1);
  EXPECT_EQ(progress::rewardedUnlock(*prefs, 6), 1);
  EXPECT_EQ(prefs->getInt(keys::levelUnlocked(1, 1)), 1);
  EXPECT_EQ(prefs->getInt(keys::Level_Completed), 1);
  EXPECT_EQ(layout(*prefs, 6), "ooALLL");
  // Normal completions opened indices 2 and 3 and left the frontier behind at 1: the unlock
  // opens index 4, the first locked level, not index 2, which is open already.
  prefs->setInt(keys::levelUnlocked(1, 2), 1);
  prefs->setInt(keys::levelUnlocked(1, 3), 1);
  EXPECT_EQ(layout(*prefs, 6), "ooooAL");
  EXPECT_EQ(progress::rewardedUnlock(*prefs, 6), 4);
  EXPECT_EQ(prefs->getInt(keys::Level_Completed), 4);
  EXPECT_EQ(layout(*prefs, 6), "oooooA");
  // The other mode's keys open nothing here.
  prefs->setInt(keys::levelUnlocked(0, 5), 1);
  EXPECT_EQ(progress::nextLockedLevel(*prefs, 6), 5);
  // Every level open: no mark, nothing offered, nothing written.
  EXPECT_EQ(progress::rewardedUnlock(*prefs, 6), 5);
  EXPECT_EQ(layout(*prefs, 6), "oooooo");
  EXPECT_EQ(progress::nextLockedLevel(*prefs, 6), std::nullopt);
  EXPECT_EQ(progress::rewardedUnlock(*prefs, 6), std::nullopt);
  EXPECT_EQ(prefs->getInt(keys::Level_Completed), 5);
}

// A completion gives its level a star in its own mode only; Retry takes the star back with the
// rest, as the next level locks again. The last level's completion saves the star alone.
TEST(LevelProgress, ACompletedLevelShowsItsStarUntilRetryTakesTheCompletionBack) {
  auto prefs = engine::PrefsStore::inMemory();
  prefs->setInt(keys::SceneNumber, 0);
  prefs->setInt(keys::Level_Number, 2);
  prefs->setInt(keys::levelUnlocked(0, 1), 1);
  EXPECT_EQ(layout(*prefs, 4), "ooAL");
  const progress::Advance done = progress::advanceOnCompletion(*prefs, 1, 15);
  EXPECT_EQ(layout(*prefs, 4), "o*oA");
  prefs->setInt(keys::SceneNumber, 1);
  EXPECT_EQ(layout(*prefs, 4), "oALL");
  prefs->setInt(keys::SceneNumber, 0);
  progress::rollBack(*prefs, done);
  EXPECT_EQ(layout(*prefs, 4), "ooAL");

  for (int i = 0; i < 4; ++i) prefs->setInt(keys::levelUnlocked(0, i), 1);
  const int levelNumber = prefs->getInt(keys::Level_Number);
  const progress::Advance last = progress::markFinished(*prefs, 3);
  EXPECT_EQ(layout(*prefs, 4), "ooo*");
  EXPECT_EQ(prefs->getInt(keys::Level_Number), levelNumber);
  EXPECT_EQ(last.levelIndexStep, 0);
  progress::rollBack(*prefs, last);
  EXPECT_EQ(layout(*prefs, 4), "oooo");
}

// Every saved counter at the ends of the int range: sums stop there instead of wrapping (which
// is also undefined behaviour that the sanitizer build reports).
TEST(LevelProgress, SavedCountersStopAtTheEndsOfTheIntRange) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  struct Sum {
    int saved;
    long long delta;
    int expected;
  } sums[] = {
      {kMax, 100, kMax},           // the balance at the top plus a completion
      {kMax - 60, 100, kMax},      // crossing the top
      {kMax - 100, 100, kMax},     // exactly the top
      {kMin, -1, kMin},            // a level number at the bottom, minus one
      {150, -200, -50},            // a price beyond a (damaged) balance goes below 0, as before
      {5, 1LL << 50, kMax},        // a wild delta is held to the range too
  };
  for (const auto& s : sums) {
    auto prefs = engine::PrefsStore::inMemory();
    prefs->setInt(keys::Cash, s.saved);
    EXPECT_EQ(progress::addToSaved(*prefs, keys::Cash, s.delta), s.expected) << s.saved << " + " << s.delta;
    EXPECT_EQ(prefs->getInt(keys::Cash), s.expected);
  }

  auto store = engine::PrefsStore::inMemory();
  store->setInt(keys::Level_Number, kMax);
  store->setInt(keys::Level_Completed, kMax);
  progress::advanceOnCompletion(*store, 3, 15);
  EXPECT_EQ(store->getInt(keys::Level_Number), kMax);
  // The frontier one ahead of the level number: both move, both stop at the top.
  store->setInt(keys::Level_Number, kMax - 1);
  progress::advanceOnCompletion(*store, 3, 15);
  EXPECT_EQ(store->getInt(keys::Level_Completed), kMax);
  EXPECT_EQ(store->getInt(keys::Level_Number), kMax);
}
