// Level start, story text, the level timer, pause and resume.
#include "gameplay/gameManager.h"

#include <cmath>
#include <cstdlib>

#include "audio/SoundsManager.h"
#include "base/PrefKeys.h"
#include "gameplay/ServiceLinks.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/rig/FreeLookRig.h"
#include "services/AdsNetwork.h"
#include "services/GameAnalytics.h"

using gameplay::setShown;

void gameManager::onCreate() {
  gameStatus = GameStatus::Start;
  auto& prefs = engine().prefs();
  if (prefs.getInt(keys::FirstPlay) == 0) prefs.setInt(keys::FirstPlay, 1);
  engine().time().setTimeScale(1);
  engine().time().setTargetFrameRate(60);
  // The saved number counts from 1 and LevelNumber from 0, so a saved 3 plays index 2. The
  // saturating subtraction keeps a saved value at the bottom of the int range from wrapping to a
  // huge positive index.
  LevelNumber = progress::addSaturated(prefs.getInt(keys::Level_Number), -1);
  // A damaged saved level number must not index past the records.
  const int last = AllLevelsData.empty() ? 0 : int(AllLevelsData.size()) - 1;
  // With 20 records a saved 25 gives index 24, which is pulled back to 19 and saved as 20; a saved
  // 0 gives -1 and becomes level 1. With no records index 0 still passes, and currentLevel() then
  // returns null.
  if (LevelNumber < 0 || LevelNumber > last) {
    const int was = LevelNumber;
    LevelNumber = LevelNumber < 0 ? 0 : last;
    engine::logWarning("gameManager: saved Level_Number " + std::to_string(was + 1) + " is outside 1.." +
                       std::to_string(last + 1) + "; playing level " + std::to_string(LevelNumber + 1));
    // The progress rules work from the saved number: it must name the level being played.
    prefs.setInt(keys::Level_Number, LevelNumber + 1);
  }
  if (!instance) instance = this;
}

// The order of the set-up steps matters: selectContainers finds the mode's parents,
// mapLevelRecords takes the level roots and markers from them, and placePlayer needs the marker.
// OK_Objective runs inside this same call, so the level is already in play when onStart returns.
void gameManager::onStart() {
  engine().time().setTimeScale(1);
  IsCompleted = false;
  selectContainers();
  for (auto& d : Dialogs)
    if (auto* o = d.get()) o->setActive(false);
  setShown(TimeUi, false, "gameManager.onStart", "TimeUi");
  mapLevelRecords();
  placePlayer();
  IsGameStart = true;
  engine().time().setTimeScale(1);

  onControlsHud(false);
  // A level without a story entry keeps the objective_text it already had. The text must be set
  // before TypeText gets past its first wait, as it is copied there.
  if (LevelNumber >= 0 && LevelNumber < int(StoryTxt.size())) objective_text = StoryTxt[std::size_t(LevelNumber)];
  setShown(Story, true, "gameManager.onStart", "Story");
  setShown(hud, false, "gameManager.onStart", "hud");
  startSequence(TypeText());
  OK_Objective();

  if (auto* s = gameplay::soundsFor("gameManager.onStart")) s->Play_Sound(SoundsLocation::GamePlayMusic);
  if (auto* a = gameplay::adsFor("gameManager.onStart")) {
    a->ShowBanner();
    a->HideMREC();
  }
  // The request is good for one start: it is cleared as soon as the sequence is launched, so the
  // next level start shows no notice or ad unless the flag is set to 1 again.
  if (engine().prefs().getInt(keys::ShowAdOnGameplay) == 1) {
    startSequence(ShowAdonStart());
    engine().prefs().setInt(keys::ShowAdOnGameplay, 0);
  }
  // The camera rig is locked to its target for the first 2 seconds, then changeFreelookProperty
  // puts it in world space.
  setRigBinding(true);
  startSequence(changeFreelookProperty());
  engine::logInfo("gameManager: level " + std::to_string(LevelNumber + 1) + " of mode " +
                  std::to_string(engine().prefs().getInt(keys::SceneNumber)) + " started" +
                  (currentLevel() && currentLevel()->IfLevelConsistTime ? ", timed" : ""));
  if (auto* g = gameplay::analyticsFor("gameManager.onStart")) g->LevelStarted(levelNumberText());
}

// The saved mode number indexes three parallel lists, so an entry must stand at the same place in
// each. A missing entry gives a warning and a null parent, which the later steps accept.
// Containers are only switched on here; those of other modes are left as they are.
void gameManager::selectContainers() {
  const int m = engine().prefs().getInt(keys::SceneNumber);
  auto pick = [m](std::vector<engine::Ref<engine::SceneObject>>& list, const char* field) -> engine::SceneObject* {
    if (m < 0 || m >= int(list.size()) || !list[std::size_t(m)]) {
      engine::logWarning(std::string("gameManager: ") + field + " has no entry for mode " + std::to_string(m));
      return nullptr;
    }
    return list[std::size_t(m)].get();
  };
  engine::SceneObject* levels = pick(ModeContainer, "ModeContainer");
  if (levels) levels->setActive(true);
  if (auto* env = pick(EnvContainer, "EnvContainer")) env->setActive(true);
  LevelParent = levels;
  engine::SceneObject* positions = pick(ModePositionContainer, "ModePositionContainer");
  if (positions) positions->setActive(true);
  LevelPositionsParent = positions;
}

// Records are matched to scene children by position alone: record 4 gets the fifth child of each
// parent, so reordering children changes which level a record opens. Records beyond the last child
// get null references, and surplus children are ignored.
void gameManager::mapLevelRecords() {
  engine::SceneObject* levels = LevelParent.get();
  engine::SceneObject* positions = LevelPositionsParent.get();
  for (std::size_t i = 0; i < AllLevelsData.size(); ++i) {
    AllLevelsData[i].Levels = levels && i < levels->childCount() ? levels->child(i) : nullptr;
    AllLevelsData[i].LevelsPosition = positions && i < positions->childCount() ? positions->child(i) : nullptr;
  }
}

// With no marker the player stays where the scene has it and the level still starts.
void gameManager::placePlayer() {
  engine::SceneObject* player = Player.get();
  if (!player) return;
  LevelsData* level = currentLevel();
  engine::SceneObject* marker = level ? level->LevelsPosition.get() : nullptr;
  if (!marker) {
    engine::logWarning("gameManager: no start marker for level index " + std::to_string(LevelNumber));
    return;
  }
  player->setLocalPosition(marker->position());
  player->setLocalRotation(marker->rotation());
}

void gameManager::setRigBinding(bool lockToTarget) {
  engine::SceneObject* cam = FreeLookMainCam.get();
  auto* rig = cam ? cam->getComponent<engine::FreeLookRig>() : nullptr;
  if (!rig) {
    engine::logInfo("gameManager: FreeLookMainCam has no FreeLookRig, binding mode not changed");
    return;
  }
  rig->setBindingMode(lockToTarget ? engine::RigBindingMode::LockToTarget : engine::RigBindingMode::WorldSpace);
}

// Types one char per letterPause: at 0.1, a text of 30 takes about 3 seconds after the first 0.2.
// The text reference is looked up again for each letter, as the sequence is suspended in between.
// The mark is released with the last letter, before the final pause.
engine::Sequence gameManager::TypeText() {
  co_await engine::wait(0.2);
  message = objective_text;
  if (textComp) textComp->setText("");
  engine::TypingMark mark(textComp.get());
  for (std::size_t i = 0; i < message.size(); ++i) {
    if (auto* t = textComp.get()) t->setText(t->text + message[i]);
    if (i + 1 == message.size()) mark.release();
    co_await engine::wait(letterPause);
  }
}

// The static counter lets every second run show an ad: the first only waits, the second shows it.
// The notice also needs the device to be online, while the interstitial call does not ask. The
// notice is hidden at the end whether or not it was shown.
engine::Sequence gameManager::ShowAdonStart() {
  ++adsControl;
  const bool even = adsControl % 2 == 0;
  if (engine().device().online() && even) showDialog(AdNoticeDialog, true);
  co_await engine::wait(2.0);
  if (even)
    if (auto* a = gameplay::adsFor("gameManager.ShowAdonStart")) a->ShowInterstitial("Loading");
  co_await engine::wait(0.15);
  showDialog(AdNoticeDialog, false);
}

engine::Sequence gameManager::changeFreelookProperty() {
  co_await engine::wait(2.0);
  setRigBinding(false);
}

// The clock needs a timed level, IsGameStart and the GamePlaying status together; Pause takes away
// the last two. Escape only pauses: pressed again during a pause, it is turned away by the check
// in Pause.
void gameManager::onFrame() {
  const LevelsData* level = currentLevel();
  if (level && level->IfLevelConsistTime && IsGameStart && gameStatus == GameStatus::GamePlaying) timerTick();
  if (engine().input().keyReleased("Escape")) Pause();
}

void gameManager::timerTick() {
  const float dt = engine().time().deltaTime();
  setShown(TimeUi, true, "gameManager.timer", "TimeUi");
  if (gameTime > 0) {
    gameTime -= dt;
    // With 125.4 seconds left this gives 2 minutes and 5 seconds. The third number is not taken
    // from gameTime: it is a counter that runs upward, and at 0.02 s a frame it climbs by 2, shows
    // 92 and starts again from 0.
    minutes = std::floor(gameTime / 60);
    seconds = std::floor(gameTime - minutes * 60);
    miliseconds += dt * 100;
    writeTimer();
    if (miliseconds > 90) miliseconds = 0;
  }
  // isGameOver makes the time-out fail the level once, though ticks may go on. IsTimeOver is set
  // before OnLevelFail and isGameOver after it, so that call sees the first as true and the second
  // not yet set here.
  if (gameTime <= 0 && !isGameOver && !IsCompleted) {
    // The zeros replace what the block above may just have written: a tick that ends at -0.01
    // gives minute -1 and second 59.
    seconds = minutes = miliseconds = 0;
    writeTimer();
    IsTimeOver = true;
    OnLevelFail();
    setShown(timeAlarm, false, "gameManager.timer", "timeAlarm");
    isGameOver = true;
  }
  // IsTimeLess lets the alarm and its animation start once, on the first tick with 10 seconds or
  // less. Above 10 the alarm is kept hidden.
  if (gameTime <= 10 && !IsTimeLess && !IsCompleted) {
    setShown(timeAlarm, true, "gameManager.timer", "timeAlarm");
    auto* anim = gamePlayTime ? gamePlayTime->object().getComponent<engine::Animator>() : nullptr;
    if (anim)
      anim->play("Timer Txt Anim");
    else
      engine::logInfo("gameManager: gamePlayTime has no Animator, low-time animation skipped");
    IsTimeLess = true;
  } else if (gameTime > 10) {
    setShown(timeAlarm, false, "gameManager.timer", "timeAlarm");
  }
  // Covers ticks that still come after IsCompleted is set but while gameStatus is GamePlaying.
  if (IsCompleted) setShown(timeAlarm, false, "gameManager.timer", "timeAlarm");
}

// For example 2, 5 and 91.6 give "02:05:92". The sign is added after the padding, so -1 reads
// "-01", and a value of 100 or more keeps all its digits.
std::string gameManager::formatTimer(float minutes, float seconds, float miliseconds) {
  auto two = [](float v) {
    const long r = std::lround(v);  // halves away from zero
    std::string digits = std::to_string(std::labs(r));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return (r < 0 ? "-" : "") + digits;
  };
  return two(minutes) + ":" + two(seconds) + ":" + two(miliseconds);
}

void gameManager::writeTimer() {
  if (auto* t = gamePlayTime.get()) t->setText(formatTimer(minutes, seconds, miliseconds));
}

// A pause is refused when one is already on or the level has ended, so an outcome's status is not
// overwritten. The status, time scale and IsGameStart are set before any ad is requested, so the
// level already stands still by then.
void gameManager::Pause() {
  if (gameStatus == GameStatus::Pause || gameStatus == GameStatus::GameOver || gameStatus == GameStatus::LevelComplete) return;
  buttonClick();
  gameStatus = GameStatus::Pause;
  engine().time().setTimeScale(0);
  IsGameStart = false;
  showDialog(PauseDialog, true);
  setShown(hud, false, "gameManager.Pause", "hud");
  setShown(PlayerControls, false, "gameManager.Pause", "PlayerControls");
  NavigatedFromPauseMenu = true;
  if (auto* a = gameplay::adsFor("gameManager.Pause")) {
    a->ShowInterstitial();
    a->ShowMREC();
    a->ShowBanner();
  }
}

// The status check keeps a stray call from restarting time after an outcome. gameTime is not
// touched, so the clock goes on from what was left. The status becomes GamePlaying whatever it was
// before the pause.
void gameManager::Resume() {
  if (gameStatus != GameStatus::Pause) return;
  gameStatus = GameStatus::GamePlaying;
  buttonClick();
  engine().time().setTimeScale(1);
  showDialog(PauseDialog, false);
  setShown(hud, true, "gameManager.Resume", "hud");
  setShown(PlayerControls, true, "gameManager.Resume", "PlayerControls");
  IsGameStart = true;
  if (auto* a = gameplay::adsFor("gameManager.Resume")) {
    a->ShowBanner();
    a->HideMREC();
  }
  NavigatedFromPauseMenu = false;
}

void gameManager::StartObjective() { engine().time().setTimeScale(1); }

// Puts the level in play and refills gameTime from the record, so calling it again in mid-level
// would give the full time back. Without a record the time is 0, which does not fail the level, as
// onFrame runs the clock only for a record.
void gameManager::OK_Objective() {
  LevelsData* level = currentLevel();
  gameTime = level ? level->LevelsTime : 0;
  IsGameStart = true;
  setShown(Story, false, "gameManager.OK_Objective", "Story");
  setShown(hud, true, "gameManager.OK_Objective", "hud");
  onControlsHud(true);
  if (level) setShown(level->Levels, true, "gameManager.OK_Objective", "the level root");
  gameStatus = GameStatus::GamePlaying;
}

// Switches the canvases themselves and leaves their objects active, unlike
// DisableCanvasComponents, which deactivates whole objects.
void gameManager::onControlsHud(bool IsActive) {
  for (auto& c : ControlHuds)
    if (auto* canvas = c.get()) canvas->enabled = IsActive;
}

// Hides the same two objects as Pause, but the status and the time scale stay as they are, so the
// level runs on.
void gameManager::DisableCanvasComponents() {
  setShown(hud, false, "gameManager.DisableCanvasComponents", "hud");
  setShown(PlayerControls, false, "gameManager.DisableCanvasComponents", "PlayerControls");
}

void gameManager::EnableCanvasComponents() {
  setShown(hud, true, "gameManager.EnableCanvasComponents", "hud");
  setShown(PlayerControls, true, "gameManager.EnableCanvasComponents", "PlayerControls");
}

void gameManager::buttonClick() {
  if (auto* s = gameplay::soundsFor("gameManager.buttonClick")) s->Play_Sound(SoundsLocation::ButtonSound);
}

// The index is a DialogIndex value, so the scene's Dialogs list must keep that order. Showing one
// dialog does not hide another.
void gameManager::showDialog(int index, bool show) {
  if (index < 0 || index >= int(Dialogs.size()) || !Dialogs[std::size_t(index)]) {
    engine::logWarning("gameManager: dialog " + std::to_string(index) + " is not set in the scene");
    return;
  }
  Dialogs[std::size_t(index)]->setActive(show);
}

// Null when there are no records, so callers must test it. The pointer leads into the
// AllLevelsData vector and must not be kept across a change of its size.
LevelsData* gameManager::currentLevel() {
  if (LevelNumber < 0 || LevelNumber >= int(AllLevelsData.size())) return nullptr;
  return &AllLevelsData[std::size_t(LevelNumber)];
}

// Reads the saved number, not LevelNumber. The two agree at level start, because onCreate saves a
// corrected number, but this text follows any later change of the saved one.
std::string gameManager::levelNumberText() { return std::to_string(engine().prefs().getInt(keys::Level_Number)); }

// Values worked out at run time, such as gameTime, LevelNumber and LevelParent, are not
// registered; gameStatus is.
void gameManager::describe(engine::TypeInfo<gameManager>& t) {
  using G = gameManager;
  t.field("gameStatus", &G::gameStatus)
      .field("gamePlayTime", &G::gamePlayTime)
      .field("LevelCountTxt", &G::LevelCountTxt)
      .field("CurrentCoins", &G::CurrentCoins)
      .field("TotalCoins", &G::TotalCoins)
      .field("CoinsCountTxt", &G::CoinsCountTxt)
      .field("TotalCoinsCountTxt", &G::TotalCoinsCountTxt)
      .field("LastLevelCoinsTxt", &G::LastLevelCoinsTxt)
      .field("LastLevelTotalTxt", &G::LastLevelTotalTxt)
      .field("CheckpointText", &G::CheckpointText)
      .field("FailReasonTxt", &G::FailReasonTxt)
      .field("TimeOverSprite", &G::TimeOverSprite)
      .field("LoadingAd", &G::LoadingAd)
      .field("MusicToggle", &G::MusicToggle)
      .field("SoundToggle", &G::SoundToggle)
      .field("GameOverTitile", &G::GameOverTitile)
      .field("LoadingTitile", &G::LoadingTitile)
      .field("HealthFillImg", &G::HealthFillImg)
      .field("ControlHuds", &G::ControlHuds)
      .field("speedMultiplier", &G::speedMultiplier)
      .field("letterPause", &G::letterPause)
      .field("sound", &G::sound)
      .field("objective_text", &G::objective_text)
      .field("textComp", &G::textComp)
      .field("StoryTxt", &G::StoryTxt)
      .field("hud", &G::hud)
      .field("PlayerPrefab", &G::PlayerPrefab)
      .field("PlayerCam", &G::PlayerCam)
      .field("PlayerControls", &G::PlayerControls)
      .field("Player", &G::Player)
      .field("CutScene_Instruction_Text", &G::CutScene_Instruction_Text)
      .field("Gameplay_Instruction_Text", &G::Gameplay_Instruction_Text)
      .field("Story", &G::Story)
      .field("timeAlarm", &G::timeAlarm)
      .field("CheckPointFx", &G::CheckPointFx)
      .field("iButton", &G::iButton)
      .field("InstructionBar", &G::InstructionBar)
      .field("TimeUi", &G::TimeUi)
      .field("sky", &G::sky)
      .field("Dialogs", &G::Dialogs)
      .field("EnvContainer", &G::EnvContainer)
      .field("ModeContainer", &G::ModeContainer)
      .field("ModePositionContainer", &G::ModePositionContainer)
      .field("Loading", &G::Loading)
      .field("AllLevelsData", &G::AllLevelsData)
      .field("FreeLookMainCam", &G::FreeLookMainCam)
      .field("CheckInternet", &G::CheckInternet)
      .field("PermissionForAd", &G::PermissionForAd)
      .field("youAreRewarded", &G::youAreRewarded)
      .field("WatchVideoBtn", &G::WatchVideoBtn);
  t.op("Pause", &G::Pause)
      .op("Resume", &G::Resume)
      .op("StartObjective", &G::StartObjective)
      .op("OK_Objective", &G::OK_Objective)
      .op("onControlsHud", &G::onControlsHud)
      .op("DisableCanvasComponents", &G::DisableCanvasComponents)
      .op("EnableCanvasComponents", &G::EnableCanvasComponents)
      .op("buttonClick", &G::buttonClick)
      .op("OnLevelComplete", &G::OnLevelComplete)
      .op("OnLevelFail", &G::OnLevelFail)
      .op("OnRevivePopup", &G::OnRevivePopup)
      .op("OnTotalCoinsCount", &G::OnTotalCoinsCount)
      .op("OnCoinsCount", &G::OnCoinsCount)
      .op("OnCoinPickAtCheckPoint", &G::OnCoinPickAtCheckPoint)
      .op("OnCheckPoint", &G::OnCheckPoint)
      .op("LoadingScreen", &G::LoadingScreen)
      .op("WatchVideo", &G::WatchVideo)
      .op("WatchVideo_yes", &G::WatchVideo_yes)
      .op("WatchVideo_No", &G::WatchVideo_No)
      .op("RewardSuccessfull", &G::RewardSuccessfull)
      .op("RewardFailed", &G::RewardFailed)
      .op("AdReward", &G::AdReward)
      .op("Ok_CheckInternet", &G::Ok_CheckInternet)
      .op("ok_RewardedPannel", &G::ok_RewardedPannel)
      .op("Next", &G::Next)
      .op("Retry", &G::Retry)
      .op("Menu", &G::Menu)
      .op("Setting", &G::Setting)
      .op("OpenUrl", &G::OpenUrl)
      .op("SetLoadingText", &G::SetLoadingText)
      .op("i_Button_Pressed", &G::i_Button_Pressed)
      .op("BarDeactivate", &G::BarDeactivate);
}
