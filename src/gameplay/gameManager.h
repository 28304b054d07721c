#pragma once
#include <string>
#include <vector>

#include "base/GameStatus.h"
#include "gameplay/LevelProgress.h"
#include "gameplay/LevelsData.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/ui/Widgets.h"

// The gameplay scene's controller: level start, story text, level timer, pause, the two
// outcomes with their ad breaks, coins, saved progress, the exits and the instruction bar.
class gameManager : public engine::Behaviour {
 public:
  // Dialogs by index.
  enum DialogIndex { PauseDialog = 0, CompleteDialog = 1, LastLevelDialog = 2, FailedDialog = 3, ReviveDialog = 4, AdNoticeDialog = 5 };

  GameStatus gameStatus = GameStatus::Start;
  engine::Ref<engine::Text> gamePlayTime;  // its object carries the low-time animation
  engine::Ref<engine::Text> LevelCountTxt, CurrentCoins, TotalCoins;
  engine::Ref<engine::Text> CoinsCountTxt;
  engine::Ref<engine::Text> TotalCoinsCountTxt;
  // The last level's dialog counts the same coins in numbers of its own.
  engine::Ref<engine::Text> LastLevelCoinsTxt, LastLevelTotalTxt;
  engine::Ref<engine::Text> CheckpointText;
  // The failure dialog's short line saying why the level failed.
  engine::Ref<engine::Text> FailReasonTxt;
  std::string FailReason;  // set by whatever failed the level first; empty until then
  engine::Sprite TimeOverSprite;
  engine::Sprite LoadingAd;
  engine::Ref<engine::Toggle> MusicToggle, SoundToggle;
  engine::Ref<engine::Image> GameOverTitile;
  engine::Ref<engine::Image> LoadingTitile;
  engine::Ref<engine::Image> HealthFillImg;
  std::vector<engine::Ref<engine::Canvas>> ControlHuds;
  float gameTime = 0;  // remaining level time, seconds
  float miliseconds = 0, seconds = 0, minutes = 0;
  int CoinsPicked = 0;
  int TotalCoinsPicked = 0;
  int LevelNumber = 0;  // level index (from 0)
  int CurrentCoinsCount = 0;
  int TotalCoinsCount = 0;
  float speedMultiplier = 0;
  bool isGameOver = false;
  bool IsTimeStart = false;
  bool IsTimeOver = false;
  bool IsTimeLess = false;
  bool isLevelCompButRetry = false;
  bool HasCheckPoint = false;
  bool Revived = false;
  bool IsGameStart = false;
  bool IsLastLevel = false;
  bool FirstTimeOnLoad = false;
  float letterPause = 0.1f;
  engine::Ref<engine::AudioSource> sound;
  std::string objective_text;
  engine::Ref<engine::Text> textComp;
  std::string message;
  std::vector<std::string> StoryTxt;
  engine::Ref<engine::SceneObject> hud;
  engine::Ref<engine::SceneObject> PlayerPrefab;
  engine::Ref<engine::SceneObject> PlayerCam;
  engine::Ref<engine::SceneObject> PlayerControls;
  engine::Ref<engine::SceneObject> Player;
  engine::Ref<engine::Text> CutScene_Instruction_Text;
  engine::Ref<engine::Text> Gameplay_Instruction_Text;
  engine::Ref<engine::SceneObject> Story;
  engine::Ref<engine::SceneObject> timeAlarm;
  engine::Ref<engine::SceneObject> LevelParent;
  engine::Ref<engine::SceneObject> LevelPositionsParent;
  engine::Ref<engine::SceneObject> CheckPointFx;
  engine::Ref<engine::SceneObject> iButton;
  engine::Ref<engine::SceneObject> InstructionBar;
  engine::Ref<engine::SceneObject> TimeUi;
  std::vector<engine::Material*> sky;
  std::vector<engine::Ref<engine::SceneObject>> Dialogs;
  std::vector<engine::Ref<engine::SceneObject>> EnvContainer;
  std::vector<engine::Ref<engine::SceneObject>> ModeContainer;
  std::vector<engine::Ref<engine::SceneObject>> ModePositionContainer;
  static inline engine::Ref<gameManager> instance;
  engine::Ref<engine::SceneObject> Loading;
  std::vector<LevelsData> AllLevelsData;
  bool NavigatedFromPauseMenu = false;
  engine::Ref<engine::SceneObject> FreeLookMainCam;
  // Start-ad sequences of this run of the application; survives scene loads on purpose.
  static inline int adsControl = 0;
  bool IsCompleted = false;
  engine::Ref<engine::SceneObject> CheckInternet;
  engine::Ref<engine::SceneObject> PermissionForAd;
  engine::Ref<engine::SceneObject> youAreRewarded;
  engine::Ref<engine::SceneObject> WatchVideoBtn;
  bool IsRewardedBtn = false;

  // Life cycle.
  void onCreate() override;
  void onStart() override;
  void onFrame() override;

  // Play loop.
  void Pause();
  void Resume();
  void StartObjective();
  void OK_Objective();
  void onControlsHud(bool IsActive);
  void DisableCanvasComponents();
  void EnableCanvasComponents();
  void buttonClick();

  // Outcomes.
  void OnLevelComplete();
  void OnLevelFail();
  // Says why the coming failure happens; only the first reason of a level in play counts.
  void SetFailReason(const std::string& why);
  void OnRevivePopup();
  void OnTotalCoinsCount();
  bool playingLastLevel() const;
  engine::Sequence CountCoinsUp(int picked, int totalBefore, int totalAfter, engine::Ref<engine::Text> coins,
                                engine::Ref<engine::Text> total);
  void OnCoinsCount(int Count);
  void OnCoinPickAtCheckPoint();
  void OnCheckPoint(int TotalCheckPoints, int ClearedCeckPoints);

  // Rewarded level skip.
  void WatchVideo();
  void WatchVideo_yes();
  void WatchVideo_No();
  void RewardSuccessfull();
  void RewardFailed();
  void AdReward();
  void Ok_CheckInternet();
  void ok_RewardedPannel();

  // Exits and the instruction bar.
  void Next();
  void Retry();
  void Menu();
  void Setting();
  void OpenUrl(const std::string& UrlToBeLoaded);
  void LoadingScreen(const std::string& SceneName, float TimeToLoad);
  void SetLoadingText();
  void i_Button_Pressed();
  void BarDeactivate();

  // The timer display: minutes, seconds and the running counter, each rounded, two digits at least.
  static std::string formatTimer(float minutes, float seconds, float miliseconds);

  static void describe(engine::TypeInfo<gameManager>& t);

 private:
  engine::Sequence TypeText();
  engine::Sequence ShowAdonStart();
  engine::Sequence changeFreelookProperty();
  engine::Sequence ShowAdonComplete();
  engine::Sequence MissionCompleted();
  engine::Sequence ShowAdonFailed();
  engine::Sequence MissionFailed();
  engine::Sequence MissionRevive();
  engine::Sequence LoadingWait(std::string SceneName, float TimeToLoad);

  void timerTick();
  void selectContainers();
  void mapLevelRecords();
  void placePlayer();
  void setRigBinding(bool lockToTarget);
  void writeTimer();
  void showDialog(int index, bool show);
  LevelsData* currentLevel();
  std::string levelNumberText();
  void advanceProgress();
  void rollBackProgress();

  progress::Advance savedAdvance_;  // what this scene's completion saved, for Retry to take back
};
