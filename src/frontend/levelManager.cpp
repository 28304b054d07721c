/*
 * Runs the level selection. At start it picks the button container for the mode, rebuilds the
 * button list from that container's children and then applies the saved unlock state to each
 * button. Choosing a level saves its number and starts a timed overlay that ends in the request
 * for the gameplay scene. The rewarded-ad path opens one more level in the preferences, and the
 * buttons are redrawn from there when the reward panel is closed.
 */
#include "frontend/levelManager.h"

#include <algorithm>

#include "base/LoadingTitle.h"
#include "base/PrefKeys.h"
#include "frontend/SceneHelpers.h"
#include "frontend/ServiceCalls.h"
#include "gameplay/LevelProgress.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/InputPrompt.h"

namespace {
constexpr const char* kWho = "levelManager";
constexpr const char* kGameplayScene = "06_GamePlay";
}

void levelManager::describe(engine::TypeInfo<levelManager>& t) {
  t.field("gamePlayScenes", &levelManager::gamePlayScenes)
      .field("ModeContainer", &levelManager::ModeContainer)
      .field("LevelBtnsContainer", &levelManager::LevelBtnsContainer)
      .field("LevelContainer", &levelManager::LevelContainer)
      .field("levelButton", &levelManager::levelButton)
      .field("Loading", &levelManager::Loading)
      .field("LoadingTitile", &levelManager::LoadingTitile)
      .field("LoadingAd", &levelManager::LoadingAd)
      .field("CheckInternet", &levelManager::CheckInternet)
      .field("PermissionForAd", &levelManager::PermissionForAd)
      .field("youAreRewarded", &levelManager::youAreRewarded)
      .field("WatchVideoButton", &levelManager::WatchVideoButton)
      .field("RewardedText", &levelManager::RewardedText)
      .op("levelSetting", &levelManager::levelSetting)
      .op("NextSceneBtn", &levelManager::NextSceneBtn)
      .op("NextSceneBtn2", &levelManager::NextSceneBtn2)
      .op("BackSceneBtn", &levelManager::BackSceneBtn)
      .op("buttonClick", &levelManager::buttonClick)
      .op("OnBtnClick", &levelManager::OnBtnClick)
      .op("WatchVideo", &levelManager::WatchVideo)
      .op("WatchVideo_yes", &levelManager::WatchVideo_yes)
      .op("WatchVideo_No", &levelManager::WatchVideo_No)
      .op("Ok_CheckInternet", &levelManager::Ok_CheckInternet)
      .op("ok_RewardedPannel", &levelManager::ok_RewardedPannel)
      .op("RewardSuccessfull", &levelManager::RewardSuccessfull)
      .op("RewardFailed", &levelManager::RewardFailed)
      .op("LevelsUnlocking", &levelManager::LevelsUnlocking)
      .op("LoadingScreen", &levelManager::LoadingScreen);
}

// OnContainerSelect must run first: it fills levelButton, whose size and entries LevelsUnlocking
// works from.
void levelManager::onStart() {
  instance = engine::Ref<levelManager>(this);
  OnContainerSelect();
  LevelsUnlocking();
  frontend::showBanner(kWho);
}

void levelManager::onFrame() {
  if (engine().input().key("Escape")) BackSceneBtn();
}

// Settles LevelContainer from the play mode, then makes levelButton mirror its children. The list
// set in the scene serves only for a mismatch warning.
void levelManager::OnContainerSelect() {
  auto pick = [&](int wanted) {
    // Takes the shorter list so that one index is valid in both: 3 mode containers and 2 button
    // containers leave modes 0 and 1.
    const int count = int(std::min(ModeContainer.size(), LevelBtnsContainer.size()));
    if (count == 0) {
      engine::logWarning(std::string(kWho) + ": no ModeContainer or LevelBtnsContainer entries; LevelContainer stays as set");
      return;
    }
    int m = wanted;
    if (m < 0 || m >= count) {
      // With two usable modes, a saved 5 becomes 1 and a saved -1 becomes 0; the preference itself
      // is not changed.
      m = std::clamp(wanted, 0, count - 1);
      engine::logWarning(std::string(kWho) + ": saved mode " + std::to_string(wanted) + " is beyond the " + std::to_string(count) +
                         " mode containers; using " + std::to_string(m));
    }
    // Shows the chosen mode's container; the other entries are not hidden here.
    frontend::setShown(ModeContainer[std::size_t(m)], true, std::string(kWho) + ".ModeContainer");
    LevelContainer = LevelBtnsContainer[std::size_t(m)];
  };
  if (gamePlayScenes == GamePlayScenes::Single)
    pick(0);
  else if (gamePlayScenes == GamePlayScenes::Multiple)
    pick(engine().prefs().getInt(keys::SceneNumber));
  // Any other value keeps the container set in the scene.

  auto* container = LevelContainer.get();
  if (!container) {
    engine::logWarning(std::string(kWho) + ": LevelContainer is not set; no level buttons");
    // Empties the list so that LevelsUnlocking counts zero buttons and does not work on entries
    // left from the scene.
    levelButton.clear();
    return;
  }
  if (levelButton.size() != container->childCount())
    engine::logWarning(std::string(kWho) + ": levelButton has " + std::to_string(levelButton.size()) + " entries but \"" +
                       container->path() + "\" has " + std::to_string(container->childCount()) + " buttons; using the buttons");
  // Rebuilt in child order, so child i is the button of level i. A child without a button still
  // takes its slot, which keeps the later levels on their own index.
  levelButton.assign(container->childCount(), {});
  for (std::size_t i = 0; i < container->childCount(); ++i)
    levelButton[i] = engine::Ref<engine::Button>(container->child(i)->getComponent<engine::Button>());
  container->setActive(true);
}

// Takes a non-null button and switches the child at the given position, if there is one.
void levelManager::showMark(engine::Button* b, std::size_t child, bool shown) {
  if (auto* c = frontend::childAt(&b->object(), child, std::string(kWho) + ".levelButton")) c->setActive(shown);
}

// Recomputes the layout from the preferences and applies it, so it can be called again after an
// unlock.
void levelManager::LevelsUnlocking() {
  auto& prefs = engine().prefs();
  engine::logInfo("The level Pref is: " + std::to_string(prefs.getInt(keys::Level_Completed)));
  const auto layout = progress::levelButtons(prefs, int(levelButton.size()));
  for (std::size_t i = 0; i < layout.size(); ++i) {
    engine::Button* b = levelButton[i].get();
    // Skips an empty slot without shifting the others, since the layout uses the same index.
    if (!b) continue;
    b->interactable = layout[i].interactable;
    // The marks are found by child position, so the order of a button's children matters: 0 is the
    // lock, 2 the ad, 3 play and 4 done. Child 1 is not touched.
    showMark(b, 0, layout[i].lockMark);
    showMark(b, 2, layout[i].adMark);
    showMark(b, 3, layout[i].playMark);
    showMark(b, 4, layout[i].doneMark);
  }
  if (WatchVideoButton) WatchVideoButton->setActive(progress::nextLockedLevel(prefs, int(levelButton.size())).has_value());
}

// The level number is stored before the loading begins, so it is in place when the gameplay scene
// is requested two seconds later.
void levelManager::levelSetting(int levelNum) {
  engine().prefs().setInt(keys::Level_Number, levelNum);
  LoadingScreen(kGameplayScene, 2);
  engine().time().setTimeScale(1);
  frontend::click(kWho);
}

// Leaves Level_Number alone, so the gameplay scene is entered with the number last saved. It waits
// three seconds and plays the play cue, where NextSceneBtn2 waits two and plays none.
void levelManager::NextSceneBtn() {
  LoadingScreen(kGameplayScene, 3);
  engine().time().setTimeScale(1);
  frontend::playCue(SoundsLocation::PlayBtnSoun, kWho);
}

void levelManager::NextSceneBtn2() {
  LoadingScreen(kGameplayScene, 2);
  engine().time().setTimeScale(1);
}

// Starts the sequence and returns without waiting; the load request comes from LoadingWait.
void levelManager::LoadingScreen(const std::string& SceneName, float TimeToLoad) {
  startSequence(LoadingWait(SceneName, TimeToLoad));
}

void levelManager::SetLoadingText() {
  base::setLoadingTitle(engine(), LoadingTitile, LoadingAd, std::string(kWho) + ".SetLoadingText");
}

// sceneName is taken by value so that the sequence owns its copy across the wait. Callers pass
// kGameplayScene, which becomes a temporary string that is gone once LoadingScreen has returned; a
// reference would dangle by the time of the load request.
engine::Sequence levelManager::LoadingWait(std::string sceneName, float seconds) {
  // The overlay and its title are set before the wait, so they cover the whole of it.
  frontend::setShown(Loading, true, std::string(kWho) + ".Loading");
  SetLoadingText();
  frontend::showMrec(kWho);
  frontend::showBanner(kWho);
  co_await engine::wait(seconds);
  engine().requestLoad(sceneName);
}

// Serves both the back button and the Escape key polled in onFrame.
void levelManager::BackSceneBtn() {
  engine().requestLoad(engine().activeSceneIndex() - 1);
  frontend::click(kWho);
}

void levelManager::buttonClick() { frontend::click(kWho); }

void levelManager::OnBtnClick() { buttonClick(); }

void levelManager::WatchVideo() {
  frontend::click(kWho);
  // WatchVideoButton is refreshed only in LevelsUnlocking, so this check covers a press made after
  // the last level was opened but before the redraw.
  if (!progress::nextLockedLevel(engine().prefs(), int(levelButton.size())))
    return engine::logInfo(std::string(kWho) + ".WatchVideo: every level is open; no unlock offered");
  frontend::setShown(PermissionForAd, true, std::string(kWho) + ".PermissionForAd");
}

// Closes both panels, as either may be open when the player declines.
void levelManager::WatchVideo_No() {
  frontend::click(kWho);
  frontend::setShown(PermissionForAd, false, std::string(kWho) + ".PermissionForAd");
  frontend::setShown(CheckInternet, false, std::string(kWho) + ".CheckInternet");
}

// Offline, the notice replaces the question and no ad is requested. Online, the question closes
// only if showRewarded returns true, and the callbacks bring the outcome.
void levelManager::WatchVideo_yes() {
  if (!engine().device().online()) {
    frontend::setShown(CheckInternet, true, std::string(kWho) + ".CheckInternet");
    frontend::setShown(PermissionForAd, false, std::string(kWho) + ".PermissionForAd");
    return;
  }
  // The ad may answer after this scene is gone.
  engine::Ref<levelManager> self(this);
  // The question gives way to the request's own states at once.
  if (frontend::showRewarded([self] { if (auto* s = self.get()) s->RewardSuccessfull(); },
                             [self] { if (auto* s = self.get()) s->RewardFailed(); }, "Levels_Unlocking", kWho, &object()))
    frontend::setShown(PermissionForAd, false, std::string(kWho) + ".PermissionForAd");
}

void levelManager::RewardSuccessfull() {
  frontend::setShown(PermissionForAd, false, std::string(kWho) + ".PermissionForAd");
  AdReward();
}

// Unlocks in the preferences and announces the level; the buttons keep their old marks until
// ok_RewardedPannel redraws them. When nothing was left to open, no panel appears.
void levelManager::AdReward() {
  const auto opened = progress::rewardedUnlock(engine().prefs(), int(levelButton.size()));
  if (!opened) return engine::logWarning(std::string(kWho) + ".AdReward: every level is already open; nothing unlocked");
  const engine::DevicePrompt play{.Touch = "Tap it to play!", .Mouse = "Click it to play!", .Keyboard = "Choose it to play!"};
  // The returned index starts at 0 and the shown number at 1, so index 4 reads "Level 5 is open."
  // The ending follows the input device used last.
  if (auto* t = RewardedText.get())
    t->setText("Level " + std::to_string(*opened + 1) + " is open. " + play.forDevice(engine().input().lastDevice()));
  frontend::setShown(youAreRewarded, true, std::string(kWho) + ".youAreRewarded");
}

// Shares the panel of the offline case; the unlock state stays as it was.
void levelManager::RewardFailed() { frontend::setShown(CheckInternet, true, std::string(kWho) + ".CheckInternet"); }

void levelManager::Ok_CheckInternet() {
  frontend::setShown(CheckInternet, false, std::string(kWho) + ".CheckInternet");
  frontend::click(kWho);
}

// Closing the panel is what redraws the buttons, so the new level becomes playable on screen here,
// and WatchVideoButton disappears if no locked level remains.
void levelManager::ok_RewardedPannel() {
  frontend::setShown(youAreRewarded, false, std::string(kWho) + ".youAreRewarded");
  LevelsUnlocking();
  engine::logInfo("REward is granted");
  engine::logInfo("THe level Pref is: " + std::to_string(engine().prefs().getInt(keys::Level_Completed)));
  frontend::click(kWho);
}
