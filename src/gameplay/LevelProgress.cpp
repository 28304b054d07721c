/*
 * Keeps level progress, unlocks and saved counters in the preferences. Completing a level returns
 * an Advance that holds the old value of each key written, and rollBack() uses it to undo the
 * step. The level list and the rewarded unlock both rely on nextLockedLevel(), so the level
 * offered is the level opened.
 */
#include "gameplay/LevelProgress.h"

#include <algorithm>
#include <limits>

#include "base/PrefKeys.h"
#include "platform/prefs/PrefsStore.h"

namespace progress {
namespace {

// The old value has to be recorded before the write, or rollBack() would restore the new one.
void save(engine::PrefsStore& prefs, Advance& done, const std::string& key, int value) {
  done.writes.push_back({key, prefs.getInt(key)});
  prefs.setInt(key, value);
}

void finish(engine::PrefsStore& prefs, Advance& done, int levelIndex) {
  // A negative index means no level to mark, and nothing is recorded.
  if (levelIndex >= 0) save(prefs, done, keys::levelFinished(prefs.getInt(keys::SceneNumber), levelIndex), 1);
}

}  // namespace

int addSaturated(int value, long long delta) {
  // |delta| is a price, a reward or a step, far inside ±2^62: the sum cannot overflow a long long.
  const long long sum = static_cast<long long>(value) + std::clamp(delta, -(1LL << 40), 1LL << 40);
  // Limits the result to the int range instead of wrapping: 2147483647 plus 1 stays 2147483647.
  // The clamp on delta does not alter this, as 2^40 already exceeds the whole int range.
  return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int addToSaved(engine::PrefsStore& prefs, const std::string& key, long long delta) {
  const int value = addSaturated(prefs.getInt(key), delta);
  prefs.setInt(key, value);
  return value;
}

Advance advanceOnCompletion(engine::PrefsStore& prefs, int levelIndex, int levelCount) {
  Advance done;
  finish(prefs, done, levelIndex);
  const int n = prefs.getInt(keys::Level_Number);
  const int c = prefs.getInt(keys::Level_Completed);
  // Both counters move only when completion is exactly one ahead: 3 and 4 become 4 and 5, while 2
  // and 4 stay.
  if (n < c && c - n == 1) {
    save(prefs, done, keys::Level_Completed, addSaturated(c, 1));
    save(prefs, done, keys::Level_Number, addSaturated(n, 1));
  }
  if (levelIndex < levelCount) {
    done.levelIndexStep = 1;
    save(prefs, done, keys::levelUnlocked(prefs.getInt(keys::SceneNumber), levelIndex + 1), 1);
    // Read again because the block above may have raised it: from 3 it is then 4 and becomes 5,
    // with both old values recorded.
    save(prefs, done, keys::Level_Number, addSaturated(prefs.getInt(keys::Level_Number), 1));
  }
  return done;
}

Advance markFinished(engine::PrefsStore& prefs, int levelIndex) {
  Advance done;
  finish(prefs, done, levelIndex);
  return done;
}

void rollBack(engine::PrefsStore& prefs, const Advance& done) {
  // Latest first, so a key written twice ends with the value it had before the first write.
  for (auto w = done.writes.rbegin(); w != done.writes.rend(); ++w) prefs.setInt(w->key, w->before);
}

std::optional<int> nextLockedLevel(engine::PrefsStore& prefs, int count) {
  const int m = prefs.getInt(keys::SceneNumber);
  for (int i = 0; i < count; ++i)
    if (prefs.getInt(keys::levelUnlocked(m, i)) != 1) return i;
  return std::nullopt;
}

// These writes are not collected in an Advance, so rollBack() cannot undo them.
std::optional<int> rewardedUnlock(engine::PrefsStore& prefs, int count) {
  const std::optional<int> level = nextLockedLevel(prefs, count);
  if (!level) return std::nullopt;
  prefs.setInt(keys::Level_Completed, *level);
  prefs.setInt(keys::levelUnlocked(prefs.getInt(keys::SceneNumber), *level), 1);
  return level;
}

std::vector<LevelButton> levelButtons(engine::PrefsStore& prefs, int count) {
  const int m = prefs.getInt(keys::SceneNumber);
  // Done before the search for a locked level, so the offer cannot fall on the first one.
  prefs.setInt(keys::levelUnlocked(m, 0), 1);
  const std::optional<int> offered = nextLockedLevel(prefs, count);
  std::vector<LevelButton> buttons(std::size_t(count > 0 ? count : 0));
  for (int i = 0; i < count; ++i) {
    LevelButton& b = buttons[std::size_t(i)];
    if (prefs.getInt(keys::levelUnlocked(m, i)) == 1) {
      const bool done = prefs.getInt(keys::levelFinished(m, i)) == 1;
      b = {.interactable = true, .lockMark = false, .adMark = false, .playMark = !done, .doneMark = done};
    }
    else
      b.adMark = offered == i;
  }
  return buttons;
}

}  // namespace progress
