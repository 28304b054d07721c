#pragma once
#include <string>
#include <vector>

#include "frontend/GamePlayScenes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Widgets.h"

// The level-selection scene: lays out the level buttons of the saved mode from the per-mode
// unlock keys, unlocks one more level for a rewarded ad, saves the chosen level and enters the
// gameplay scene behind an overlay.
class levelManager : public engine::Behaviour {
 public:
  static inline engine::Ref<levelManager> instance;

  GamePlayScenes gamePlayScenes = GamePlayScenes::Multiple;
  std::vector<engine::Ref<engine::SceneObject>> ModeContainer;
  std::vector<engine::Ref<engine::SceneObject>> LevelBtnsContainer;  // children = level buttons
  engine::Ref<engine::SceneObject> LevelContainer;
  std::vector<engine::Ref<engine::Button>> levelButton;  // index = level index
  engine::Ref<engine::SceneObject> Loading;
  engine::Ref<engine::Image> LoadingTitile;
  engine::Sprite LoadingAd;
  engine::Ref<engine::SceneObject> CheckInternet;
  engine::Ref<engine::SceneObject> PermissionForAd;
  engine::Ref<engine::SceneObject> youAreRewarded;
  // The screen's own unlock control, shown only while a level is left to unlock, and the
  // reward panel's line that names the level opened.
  engine::Ref<engine::SceneObject> WatchVideoButton;
  engine::Ref<engine::Text> RewardedText;

  void onStart() override;
  void onFrame() override;

  void levelSetting(int levelNum);
  void NextSceneBtn();
  void NextSceneBtn2();
  void BackSceneBtn();
  void buttonClick();
  void OnBtnClick();
  void WatchVideo();
  void WatchVideo_yes();
  void WatchVideo_No();
  void Ok_CheckInternet();
  void ok_RewardedPannel();
  void RewardSuccessfull();
  void RewardFailed();

  void OnContainerSelect();
  void LevelsUnlocking();
  void LoadingScreen(const std::string& SceneName, float TimeToLoad);
  void SetLoadingText();
  void AdReward();

  static void describe(engine::TypeInfo<levelManager>& t);

 private:
  engine::Sequence LoadingWait(std::string sceneName, float seconds);
  void showMark(engine::Button* b, std::size_t child, bool shown);
};
