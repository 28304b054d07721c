/*
 * Gives gameplay code a method for each moment worth reporting, so callers don't handle the
 * analytics client themselves. The level methods share eventName and the ad methods share the
 * provider names, and both are settled during onCreate and onStart.
 */
#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"
#include "services/GameType.h"

namespace engine {
// A forward declaration is enough because the class only passes a pointer to it around.
class AnalyticsClient;
}

// The game's only producer of analytics events. One live instance; callers test `instance`
// and drop the report when there is none.
class GameAnalytics : public engine::Behaviour {
 public:
  // Handed to keepSingleInstance in onCreate, which decides whether this object stays.
  static inline engine::Ref<GameAnalytics> instance;

  // Read once, in onStart.
  GameType gameType = GameType::Game3D;
  // Names the custom level events and is also a part of each progression step.
  std::string eventName;
  // Ad provider names (configuration; read from the settings file when left empty).
  std::string MediationProvider, SecondNetworkProvider, ThirdNetworkProvider;
  // Used in onCreate only, and not opened when all three provider names are already set.
  std::string settingsFile = "config/services.json";

  void PlayBtnPress();
  void RateUs();
  void RateUs(const std::string& sceneName);
  void ApplicationQuit(const std::string& sceneName);
  // The parameter is the whole event name, sent unchanged; it is unrelated to the field it hides.
  void ExtraCustomEvent(const std::string& eventName);
  void LevelStarted(const std::string& levelNumber);
  void LevelStarted(const std::string& modeName, const std::string& levelNumber);
  void LevelCompleted(const std::string& levelNumber);
  void LevelCompleted(const std::string& modeName, const std::string& levelNumber);
  void LevelFailed(const std::string& levelNumber);
  void LevelFailed(const std::string& modeName, const std::string& levelNumber);
  void LevelRestarted(const std::string& levelNumber);
  void LevelRestarted(const std::string& modeName, const std::string& levelNumber);
  void MediationAppOpenShown();
  void SecondNetworkAppOpenShown();
  void MediationInterstitialShown(const std::string& adLocation);
  void SecondNetworkInterstitialShown(const std::string& adLocation);
  void SecondNetworkInterstitialShown(const std::string& adLocation, const std::string& unitId);
  void ThirdNetworkInterstitialShown(const std::string& adLocation);
  void MediationRewardedShown(const std::string& adLocation);
  void SecondNetworkRewardedShown(const std::string& adLocation);
  void SecondNetworkRewardedShown(const std::string& adLocation, const std::string& type);
  void ThirdNetworkRewardedShown(const std::string& adLocation);
  void IAPTrackingEvent();

  void onCreate() override;
  void onStart() override;

  static void describe(engine::TypeInfo<GameAnalytics>& t);

 private:
  engine::AnalyticsClient* client() const;
  void loadSettings();
  // Set in onCreate when another instance is already live.
  bool duplicate_ = false;
};
