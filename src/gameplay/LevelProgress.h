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

// A completed level that is not the last: "Level_Number" moves on by 1 (by 2 while the unlock
// frontier "Level_Completed" is exactly one ahead of it, which moves the frontier too), and the
// next level of the saved mode unlocks when the records have one.
Advance advanceOnCompletion(engine::PrefsStore& prefs, int levelIndex, int levelCount);

// Retry after that completion: every key the completion wrote gets its earlier value back.
void rollBack(engine::PrefsStore& prefs, const Advance& done);

// The level selection's rewarded unlock: the frontier moves on by 1 and the level at the new
// frontier unlocks in the saved mode. Returns the new frontier.
int rewardedUnlock(engine::PrefsStore& prefs);

// How one level button shows. adMark empty: the unlock-by-ad mark stays as the scene has it.
struct LevelButton {
  bool interactable = false;
  bool lockMark = true;
  std::optional<bool> adMark;
  bool operator==(const LevelButton&) const = default;
};

// The layout of count level buttons of the saved mode. Opens the mode's first level for good
// (its key is written), as every visit of the level selection does.
std::vector<LevelButton> levelButtons(engine::PrefsStore& prefs, int count);

}  // namespace progress
