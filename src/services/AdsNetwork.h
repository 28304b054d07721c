#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"
#include "platform/services/AdListener.h"
#include "services/AdScreenPosition.h"
#include "services/AdStatus.h"

namespace engine {
class AdClient;
}

// The one place that talks to the ad client: banner, medium rectangle, interstitial,
// rewarded and app-open ads, gated by the remote display flags. One live instance. It is the
// ad client's listener (public, so tests can deliver a callback as the client would).
class AdsNetwork : public engine::Behaviour, public engine::AdListener {
 public:
  static inline engine::Ref<AdsNetwork> instance;

  std::string PackageName;
  bool initialized = false;
  bool initializedCalled = false;
  AdScreenPosition bannerPosition = AdScreenPosition::BottomCenter;
  AdStatus bannerStatus = AdStatus::Show;
  std::string BannerUnitID;
  AdScreenPosition MRECPosition = AdScreenPosition::BottomLeft;
  AdStatus MRECStatus = AdStatus::Show;
  std::string MRECUnitID;
  std::string InterstitialUnitID;
  std::string RewardedUnitID;
  std::string AppOpenUnitID;
  std::string interstitialAdLocation;
  std::string rewardedAdLocation;
  // The store page is StoreAddress + "details?id=" + PackageName.
  std::string StoreAddress;
  // Where the unit ids, package name and store address come from when the scene leaves them empty.
  std::string settingsFile = "config/services.json";

  std::function<void()> successAction;
  std::function<void()> failAction;
  bool once = false;

  // Diagnostic values; nothing reads them. The message goes to the log rather than to a
  // process-wide text.
  static void OutputMessage(const std::string& message);
  static std::vector<std::string> TestDeviceIds() { return {""}; }

  void ShowBanner();
  void HideBanner();
  void RemoveBanner();
  void ShowMREC();
  void HideMREC();
  void RemoveMREC();
  void StopAutoRefreshMREC();
  void StartAutoRefreshMREC();
  void LoadNewMREC();
  void LoadInterstitial();
  void ShowInterstitial();
  void ShowInterstitial(const std::string& adLocation);
  void LoadRewardedAd();
  // An ad is loaded and the controller hears the client, so a show will be answered.
  bool RewardedAdReady() const;
  void ShowRewardedAd();
  void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail);
  void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail, const std::string& adLocation);
  void LoadAppOpenAd();
  void ShowAppOpenAd();
  void RateUs();
  void InitializeAds();

  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

  static void describe(engine::TypeInfo<AdsNetwork>& t);

 private:
  engine::AdClient* client() const;
  void loadSettings();
  engine::Sequence InitializeWithTimeDelay();
  engine::Sequence ResetBool();
  void OnInitialised();
  void InitializeBannerAd();
  void InitializeMRecAd();
  void InitializeInterstitialAd();
  void InitializeRewardedAd();
  void InitializeAppOpenAd();
  void OnBannerAdLoadedEvent();
  void OnMRecAdLoadedEvent();
  void OnRewardedAdReceivedRewardEvent();
  void OnAppOpenDismissedEvent();
  // A shown rewarded ad that has not yet granted its reward or failed.
  bool rewardPending_ = false;

  // Client callbacks.
  void onAdLoaded(engine::AdKind kind, const std::string& unitId) override;
  void onAdLoadFailed(engine::AdKind kind, const std::string& unitId) override;
  void onAdDisplayed(engine::AdKind kind, const std::string& unitId) override;
  void onAdDisplayFailed(engine::AdKind kind, const std::string& unitId) override;
  void onAdHidden(engine::AdKind kind, const std::string& unitId) override;
  void onAdRewardReceived(engine::AdKind kind, const std::string& unitId, const std::string& label,
                          int amount) override;

  bool duplicate_ = false;
  bool listening_ = false;
  bool interstitialCallbacks_ = false, rewardedCallbacks_ = false, appOpenCallbacks_ = false;
  bool bannerCallbacks_ = false, mrecCallbacks_ = false;
};
