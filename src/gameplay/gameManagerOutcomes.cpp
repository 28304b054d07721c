// How a level ends: completion, failure, revive popup, coins, checkpoints, rewarded skip.
#include <functional>

#include "audio/SoundsManager.h"
#include "base/PrefKeys.h"
#include "gameplay/RateUs.h"
#include "gameplay/ServiceLinks.h"
#include "gameplay/gameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "services/AdsNetwork.h"
#include "services/GameAnalytics.h"
#include "services/RewardedFlow.h"

using gameplay::setShown;

void gameManager::OnLevelComplete() {
  if (auto* s = gameplay::soundsFor("gameManager.OnLevelComplete")) {
    if (auto* src = s->LevelComplete_DS.get())
      src->Play();
    else
      engine::logInfo("gameManager.OnLevelComplete: SoundsManager has no LevelComplete_DS");
  }
  if (gameStatus == GameStatus::GamePlaying && !IsCompleted) {
    gameStatus = GameStatus::LevelComplete;
    startSequence(ShowAdonComplete());
    if (auto* r = gameplay::rateUsFor("gameManager.OnLevelComplete")) r->CheckForRateUs();
    IsCompleted = true;
  }
  NavigatedFromPauseMenu = false;
  if (auto* g = gameplay::analyticsFor("gameManager.OnLevelComplete")) g->LevelCompleted(levelNumberText());
}

engine::Sequence gameManager::ShowAdonComplete() {
  co_await engine::wait(2.0);
  if (auto* a = gameplay::adsFor("gameManager.ShowAdonComplete")) {
    a->ShowInterstitial();
    a->ShowMREC();
    a->ShowBanner();
  }
  co_await engine::wait(0.15);
  showDialog(AdNoticeDialog, false);
  co_await MissionCompleted();
}

engine::Sequence gameManager::MissionCompleted() {
  setShown(hud, false, "gameManager.MissionCompleted", "hud");
  onControlsHud(false);
  engine().time().setTimeScale(1);
  OnTotalCoinsCount();
  co_await engine::wait(0.25);
  if (playingLastLevel()) {
    savedAdvance_ = progress::markFinished(engine().prefs(), LevelNumber);
    showDialog(LastLevelDialog, true);
    IsLastLevel = true;
  } else {
    showDialog(CompleteDialog, true);
    advanceProgress();
  }
  isLevelCompButRetry = true;
  co_await engine::wait(0.25);
  engine().time().setTimeScale(0.25f);  // the scene behind the dialog runs in slow motion
}

// The last level is the last record: the level list decides how many there are.
bool gameManager::playingLastLevel() const { return LevelNumber >= int(AllLevelsData.size()) - 1; }

void gameManager::advanceProgress() {
  savedAdvance_ = progress::advanceOnCompletion(engine().prefs(), LevelNumber, int(AllLevelsData.size()));
  LevelNumber += savedAdvance_.levelIndexStep;
}

void gameManager::OnTotalCoinsCount() {
  // The numbers of the dialog that is about to show.
  const bool last = playingLastLevel();
  const engine::Ref<engine::Text> coins = last ? LastLevelCoinsTxt : CoinsCountTxt;
  const engine::Ref<engine::Text> total = last ? LastLevelTotalTxt : TotalCoinsCountTxt;
  if (auto* t = coins.get()) t->setText(std::to_string(CoinsPicked));
  auto& prefs = engine().prefs();
  const int before = prefs.getInt(keys::Cash);
  TotalCoinsPicked = progress::addToSaved(prefs, keys::Cash, static_cast<long long>(CoinsPicked) + 100);
  if (auto* t = total.get()) t->setText(std::to_string(TotalCoinsPicked));
  startSequence(CountCoinsUp(CoinsPicked, before, TotalCoinsPicked, coins, total));
}

// The dialog's numbers run up to what was earned, so the player sees the reward arrive. The
// coins are saved before it starts; the count is only a show, in real time because the scene
// behind the dialog runs in slow motion.
engine::Sequence gameManager::CountCoinsUp(int picked, int totalBefore, int totalAfter, engine::Ref<engine::Text> coins,
                                           engine::Ref<engine::Text> total) {
  constexpr int kSteps = 12;
  constexpr double kStepSeconds = 0.06;
  for (int i = 0; i <= kSteps; ++i) {
    const double f = double(i) / kSteps;
    if (auto* t = coins.get()) t->setText(std::to_string(int(picked * f + 0.5)));
    if (auto* t = total.get()) t->setText(std::to_string(totalBefore + int((totalAfter - totalBefore) * f + 0.5)));
    if (i < kSteps) co_await engine::waitReal(kStepSeconds);
  }
}

void gameManager::SetFailReason(const std::string& why) {
  if (gameStatus == GameStatus::GamePlaying && !IsCompleted && FailReason.empty()) FailReason = why;
}

void gameManager::OnLevelFail() {
  if (gameStatus == GameStatus::GamePlaying && !IsCompleted && !isGameOver) {
    if (auto* s = gameplay::soundsFor("gameManager.OnLevelFail")) s->PlayVibration();
    gameStatus = GameStatus::GameOver;
    startSequence(ShowAdonFailed());
  }
  NavigatedFromPauseMenu = false;
  if (auto* g = gameplay::analyticsFor("gameManager.OnLevelFail")) g->LevelFailed(levelNumberText());
}

engine::Sequence gameManager::ShowAdonFailed() {
  co_await engine::wait(2.0);
  if (auto* a = gameplay::adsFor("gameManager.ShowAdonFailed")) {
    a->ShowInterstitial();
    a->ShowMREC();
    a->ShowBanner();
  }
  co_await engine::wait(0.15);
  showDialog(AdNoticeDialog, false);
  co_await MissionFailed();
}

engine::Sequence gameManager::MissionFailed() {
  engine().time().setTimeScale(1);
  if (IsTimeOver) {
    if (auto* title = GameOverTitile.get()) {
      title->sprite = TimeOverSprite;
      title->setNativeSize();
    } else {
      engine::logWarning("gameManager.MissionFailed: GameOverTitile is not set in the scene");
    }
  }
  if (auto* reason = FailReasonTxt.get())
    reason->setText(IsTimeOver ? std::string("Time ran out!") : FailReason);
  else
    engine::logWarning("gameManager.MissionFailed: FailReasonTxt is not set in the scene");
  if (auto* s = gameplay::soundsFor("gameManager.MissionFailed")) s->Play_Sound(SoundsLocation::LevelFail);
  co_await engine::wait(1.0);
  isGameOver = true;
  setShown(hud, false, "gameManager.MissionFailed", "hud");
  showDialog(FailedDialog, true);
  co_await engine::wait(0.25);
}

void gameManager::OnRevivePopup() { startSequence(MissionRevive()); }

engine::Sequence gameManager::MissionRevive() {
  if (auto* s = gameplay::soundsFor("gameManager.MissionRevive")) s->PlayVibration();
  engine().time().setTimeScale(1);
  co_await engine::wait(1.0);
  setShown(hud, false, "gameManager.MissionRevive", "hud");
  showDialog(ReviveDialog, true);
  co_await engine::wait(0.25);
}

void gameManager::OnCoinsCount(int Count) {
  CoinsPicked += Count;
  if (auto* t = CoinsCountTxt.get()) t->setText(std::to_string(CoinsPicked));
}

void gameManager::OnCoinPickAtCheckPoint() {
  TotalCoinsCount += 1;
  OnCoinsCount(5);
}

void gameManager::OnCheckPoint(int TotalCheckPoints, int ClearedCeckPoints) {
  if (auto* t = CheckpointText.get()) t->setText(std::to_string(TotalCheckPoints) + " / " + std::to_string(ClearedCeckPoints));
}

void gameManager::WatchVideo() {
  buttonClick();
  setShown(PermissionForAd, true, "gameManager.WatchVideo", "PermissionForAd");
}

void gameManager::WatchVideo_No() {
  buttonClick();
  setShown(PermissionForAd, false, "gameManager.WatchVideo_No", "PermissionForAd");
  setShown(CheckInternet, false, "gameManager.WatchVideo_No", "CheckInternet");
}

void gameManager::WatchVideo_yes() {
  if (!engine().device().online()) {
    setShown(CheckInternet, true, "gameManager.WatchVideo_yes", "CheckInternet");
    setShown(PermissionForAd, false, "gameManager.WatchVideo_yes", "PermissionForAd");
    return;
  }
  // The outcome actions may arrive after this scene is gone: they go through a handle.
  const engine::Ref<gameManager> self(this);
  auto success = [self] {
    if (auto* g = self.get()) g->RewardSuccessfull();
  };
  auto fail = [self] {
    if (auto* g = self.get()) g->RewardFailed();
  };
  AdsNetwork* ads = AdsNetwork::instance.get();
  if (!ads) {
    // A scene run on its own has no ad controller: tell the player as a failed ad would.
    engine::logInfo("gameManager.WatchVideo_yes: no AdsNetwork instance, rewarded ad treated as failed");
    fail();
    return;
  }
  // With its panels in the scene the request shows one state at a time: the question gives way
  // to loading, then the video, then the outcome.
  if (auto* flow = object().getComponent<RewardedFlow>()) {
    if (flow->Request(success, fail, "LevelSkipped_" + levelNumberText()))
      setShown(PermissionForAd, false, "gameManager.WatchVideo_yes", "PermissionForAd");
    return;
  }
  ads->ShowRewardedAd(success, fail, "LevelSkipped_" + levelNumberText());
}

void gameManager::RewardSuccessfull() {
  setShown(PermissionForAd, false, "gameManager.RewardSuccessfull", "PermissionForAd");
  AdReward();
}

void gameManager::RewardFailed() {
  // The failure replaces the question: one panel at a time.
  setShown(PermissionForAd, false, "gameManager.RewardFailed", "PermissionForAd");
  setShown(CheckInternet, true, "gameManager.RewardFailed", "CheckInternet");
}

void gameManager::AdReward() { setShown(youAreRewarded, true, "gameManager.AdReward", "youAreRewarded"); }

void gameManager::Ok_CheckInternet() {
  setShown(CheckInternet, false, "gameManager.Ok_CheckInternet", "CheckInternet");
  buttonClick();
}

void gameManager::ok_RewardedPannel() {
  setShown(youAreRewarded, false, "gameManager.ok_RewardedPannel", "youAreRewarded");
  // The skip is offered on the failure dialog, where the level is already over; the completion
  // guard would refuse it and the player would have watched the ad for nothing. A granted skip
  // reopens play for the completion, so it counts as a played level.
  if (gameStatus == GameStatus::GameOver) {
    showDialog(FailedDialog, false);
    gameStatus = GameStatus::GamePlaying;
  }
  OnLevelComplete();
  IsRewardedBtn = true;
  buttonClick();
}
