#pragma once
// The saved-progress rules in one place: what a completion saves, how Retry takes it back, the
// rewarded unlock of the level selection and which level buttons are open. The gameplay scene
// and the level selection both go through these.
#include <optional>
#include <string>
#include <vector>

namespace engine {
class PrefsStore;
}

namespace progress {

// Saved counters stop at the ends of the int range instead of wrapping: a balance at the top
// plus a reward stays at the top, a level number at the top stays there.
int addSaturated(int value, long long delta);
// Adds `delta` to the int saved under `key` that way; returns what was saved.
int addToSaved(engine::PrefsStore& prefs, const std::string& key, long long delta);

// What a completion wrote, each key with the value it held before, so that Retry can put back
// exactly that and no more.
struct Advance {
  struct Write {
    std::string key;
    int before = 0;
  };
  std::vector<Write> writes;
  int levelIndexStep = 0;  // what the completion added to the played level index (0 or 1)
};

// A completed level that is not the last: it is marked finished, "Level_Number" moves on by 1 (by 2 while the unlock
// frontier "Level_Completed" is exactly one ahead of it, which moves the frontier too), and the
// next level of the saved mode unlocks when the records have one.
Advance advanceOnCompletion(engine::PrefsStore& prefs, int levelIndex, int levelCount);

// The last level's completion moves nothing on: it only marks the level finished.
Advance markFinished(engine::PrefsStore& prefs, int levelIndex);

// Retry after that completion: every key the completion wrote gets its earlier value back.
void rollBack(engine::PrefsStore& prefs, const Advance& done);

// The level a rewarded unlock opens: the first locked one of the saved mode's count levels, or
// none when all are open, and then the unlock is not offered. (Counting from the frontier
// "Level_Completed" instead offered, after normal completions had left it at 0, to open a level
// that was already open: the player watched the ad for nothing.)
std::optional<int> nextLockedLevel(engine::PrefsStore& prefs, int count);

// The level selection's rewarded unlock: that level opens and becomes the frontier
// "Level_Completed". Returns its index; none, and nothing written, when every level is open.
std::optional<int> rewardedUnlock(engine::PrefsStore& prefs, int count);

// How one level button shows: locked with a lock, open with a play mark, or finished with a star.
// The unlock-by-ad mark is on the level a rewarded unlock opens.
struct LevelButton {
  bool interactable = false;
  bool lockMark = true;
  bool adMark = false;
  bool playMark = false;
  bool doneMark = false;
  bool operator==(const LevelButton&) const = default;
};

// The layout of count level buttons of the saved mode. Opens the mode's first level for good
// (its key is written), as every visit of the level selection does.
std::vector<LevelButton> levelButtons(engine::PrefsStore& prefs, int count);

}  // namespace progress
