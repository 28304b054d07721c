#include "gameplay/LevelProgress.h"

#include "gameplay/PrefKeys.h"
#include "platform/prefs/PrefsStore.h"

namespace progress {
namespace {

// The frontier's mark moves past the last level (index 14) once it is beyond 13.
constexpr int kLastMarkedFrontier = 13;

void save(engine::PrefsStore& prefs, Advance& done, const std::string& key, int value) {
  done.writes.push_back({key, prefs.getInt(key)});
  prefs.setInt(key, value);
}

}  // namespace

Advance advanceOnCompletion(engine::PrefsStore& prefs, int levelIndex, int levelCount) {
  Advance done;
  const int n = prefs.getInt(keys::Level_Number);
  const int c = prefs.getInt(keys::Level_Completed);
  if (n < c && c - n == 1) {
    save(prefs, done, keys::Level_Completed, c + 1);
    save(prefs, done, keys::Level_Number, n + 1);
  }
  if (levelIndex < levelCount) {
    done.levelIndexStep = 1;
    save(prefs, done, keys::levelUnlocked(prefs.getInt(keys::SceneNumber), levelIndex + 1), 1);
    save(prefs, done, keys::Level_Number, prefs.getInt(keys::Level_Number) + 1);
  }
  return done;
}

void rollBack(engine::PrefsStore& prefs, const Advance& done) {
  // Latest first, so a key written twice ends with the value it had before the first write.
  for (auto w = done.writes.rbegin(); w != done.writes.rend(); ++w) prefs.setInt(w->key, w->before);
}

int rewardedUnlock(engine::PrefsStore& prefs) {
  const int lc = prefs.getInt(keys::Level_Completed) + 1;
  prefs.setInt(keys::Level_Completed, lc);
  prefs.setInt(keys::levelUnlocked(prefs.getInt(keys::SceneNumber), lc), 1);
  return lc;
}

std::vector<LevelButton> levelButtons(engine::PrefsStore& prefs, int count) {
  const int lc = prefs.getInt(keys::Level_Completed);
  const int m = prefs.getInt(keys::SceneNumber);
  prefs.setInt(keys::levelUnlocked(m, 0), 1);
  std::vector<LevelButton> buttons(std::size_t(count > 0 ? count : 0));
  for (int i = 0; i < count; ++i) {
    LevelButton& b = buttons[std::size_t(i)];
    if (prefs.getInt(keys::levelUnlocked(m, i)) == 1) {
      b = {.interactable = true, .lockMark = false, .adMark = false};
    } else if (i == lc + 1 && lc <= kLastMarkedFrontier) {
      b.adMark = true;  // the level a rewarded unlock opens
    } else if (i < lc - 1) {
      b.adMark = false;  // behind the frontier
    }
  }
  return buttons;
}

}  // namespace progress
