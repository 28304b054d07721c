// Leaving a level (next, retry, menu) through the loading overlay, and the instruction bar.
#include "audio/SoundsManager.h"
#include "base/LoadingTitle.h"
#include "gameplay/ServiceLinks.h"
#include "gameplay/gameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "services/AdsNetwork.h"
#include "services/GameAnalytics.h"

using gameplay::setShown;

namespace {
constexpr float kLoadingTime = 3.0f;
constexpr const char* kMainMenu = "02_MainMenu";
}  // namespace

void gameManager::Next() {
  buttonClick();
  LoadingScreen(engine().activeSceneName(), kLoadingTime);
  engine().time().setTimeScale(1);
  NavigatedFromPauseMenu = false;
}

void gameManager::Menu() {
  buttonClick();
  engine().time().setTimeScale(1);
  LoadingScreen(kMainMenu, kLoadingTime);
  NavigatedFromPauseMenu = false;
}

void gameManager::Retry() {
  // The last level's completion saved nothing, so it is played again too.
  if (isLevelCompButRetry) rollBackProgress();
  buttonClick();
  engine().time().setTimeScale(1);
  LoadingScreen(engine().activeSceneName(), kLoadingTime);
  engine().time().setTimeScale(1);
  NavigatedFromPauseMenu = false;
  if (auto* g = gameplay::analyticsFor("gameManager.Retry")) g->LevelRestarted(levelNumberText());
}

// Puts back what the completion saved, so the same level is played again; a second Retry finds
// nothing left to undo.
void gameManager::rollBackProgress() {
  progress::rollBack(engine().prefs(), savedAdvance_);
  LevelNumber -= savedAdvance_.levelIndexStep;
  savedAdvance_ = {};
}

void gameManager::Setting() {
  if (auto* s = gameplay::soundsFor("gameManager.Setting")) s->SettingsPanel();
}

void gameManager::OpenUrl(const std::string& UrlToBeLoaded) {
  if (!engine().device().openUrl(UrlToBeLoaded)) engine::logWarning("gameManager.OpenUrl: refused \"" + UrlToBeLoaded + "\"");
}

void gameManager::LoadingScreen(const std::string& SceneName, float TimeToLoad) { startSequence(LoadingWait(SceneName, TimeToLoad)); }

void gameManager::SetLoadingText() { base::setLoadingTitle(engine(), LoadingTitile, LoadingAd, "gameManager.SetLoadingText"); }

// Once started nothing cancels it: the scene is left after TimeToLoad + 0.5 s.
engine::Sequence gameManager::LoadingWait(std::string SceneName, float TimeToLoad) {
  setShown(Loading, true, "gameManager.LoadingWait", "Loading");
  if (NavigatedFromPauseMenu) SetLoadingText();
  co_await engine::wait(TimeToLoad);
  if (auto* a = gameplay::adsFor("gameManager.LoadingWait")) a->ShowInterstitial("Loading");
  co_await engine::wait(0.5);
  engine().requestLoad(SceneName);
}

void gameManager::i_Button_Pressed() {
  engine::logInfo("Entered function");
  setShown(iButton, false, "gameManager.i_Button_Pressed", "iButton");
  setShown(InstructionBar, true, "gameManager.i_Button_Pressed", "InstructionBar");
  invoke("BarDeactivate", 3.0);
}

void gameManager::BarDeactivate() {
  engine::logInfo("BarDeactivate called");
  engine::logInfo("Instruction bar closed");
  setShown(iButton, true, "gameManager.BarDeactivate", "iButton");
  setShown(InstructionBar, false, "gameManager.BarDeactivate", "InstructionBar");
}
