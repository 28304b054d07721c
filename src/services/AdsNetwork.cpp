/*
 * Runs the game's ads through one client: a single surviving instance loads its settings,
 * initialises the client when the device is online, then creates the banner views and loads the
 * first full-screen ads. Show calls, except those for rewarded ads, first ask the remote
 * configuration. The client answers through the onAd... callbacks, which pick the handler by ad
 * kind, apply the wanted visibility to views and load the next full-screen ad. A rewarded request
 * is tracked by rewardPending_ and the two stored actions, while `once` keeps grants apart.
 */
#include "services/AdsNetwork.h"
#include "platform/core/AppIdentity.h"
#include "platform/core/SingleInstance.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/ServiceHub.h"
#include "services/GameAnalytics.h"
#include "services/RemoteConfigConnection.h"
#include "services/ServiceSettings.h"

using engine::AdKind;

// Fetched from the hub at each use instead of being stored. It is the address of a reference, so
// callers do not test it for null.
engine::AdClient* AdsNetwork::client() const { return &engine::ServiceHub::of(engine()).ads(); }

void AdsNetwork::OutputMessage(const std::string& message) { engine::logInfo("AdsNetwork: " + message); }

void AdsNetwork::loadSettings() {
  fillFromServiceSettings(engine(), settingsFile,
                          {{"BannerUnitID", &BannerUnitID},
                           {"MRECUnitID", &MRECUnitID},
                           {"InterstitialUnitID", &InterstitialUnitID},
                           {"RewardedUnitID", &RewardedUnitID},
                           {"AppOpenUnitID", &AppOpenUnitID}},
                          "AdsNetwork");
  // The package name and the store come from the one identity setting the menus use too.
  if (PackageName.empty() || StoreAddress.empty()) {
    std::string error;
    const engine::AppIdentity id = engine::AppIdentity::load(engine().assets(), error);
    if (!error.empty()) engine::logWarning("AdsNetwork: " + error);
    // Each value is filled only when empty, so one already set wins. With PackageName set and
    // StoreAddress empty, the identity is loaded but only its store address is taken.
    if (PackageName.empty()) PackageName = id.packageId;
    if (StoreAddress.empty()) StoreAddress = id.storeAddress;
  }
}

void AdsNetwork::onCreate() {
  // A false result marks this component as the extra one: it loads no settings, and onStart
  // returns before it can initialise the client a second time.
  if (!engine::keepSingleInstance(*this, instance)) {
    duplicate_ = true;
    return;
  }
  loadSettings();
}

void AdsNetwork::onStart() {
  if (duplicate_) return;
  // This check only logs; an empty package name does not stop the initialisation below.
  if (auto* self = instance.get(); self && !self->initialized) {
    if (PackageName.empty())
      engine::logError("Enter a valid package name in inspector view!");
    else
      engine::logInfo("Package Name IS :" + PackageName);
  }
  InitializeAds();
}

void AdsNetwork::onDestroy() {
  // Only the instance that registered itself clears the listener, so the end of a duplicate does
  // not cut off the surviving one.
  if (listening_) client()->setListener(nullptr);
  listening_ = false;
}

// ---- initialisation

void AdsNetwork::InitializeAds() {
  if (initialized) return;
  if (engine().device().online()) {
    // The answer may come after this component is destroyed, so the callback holds a Ref and
    // checks it instead of capturing a bare pointer.
    client()->initialise([self = engine::Ref<AdsNetwork>(this)] {
      if (auto* s = self.get()) s->OnInitialised();
    });
    return;
  }
  startSequence(InitializeWithTimeDelay());
}

// Real time, so the retry runs on while the game is paused.
engine::Sequence AdsNetwork::InitializeWithTimeDelay() {
  // A retry is already waiting. Further offline calls end here, so several calls within the 5 s
  // still lead to one retry.
  if (initializedCalled) {
    co_await engine::wait(0);
    co_return;
  }
  initializedCalled = true;
  engine::logInfo("AdsNetwork: no internet; initialisation retried in 5 s");
  co_await engine::waitReal(5);
  // Cleared before the call: if the device is still offline, InitializeAds starts a new sequence,
  // which would take the early exit above if the flag were still set, and the retries would end.
  // Offline throughout, it tries again about every 5 s.
  initializedCalled = false;
  InitializeAds();
}

void AdsNetwork::OnInitialised() {
  // `initialized` is set only here, so InitializeAds can reach the client twice before the first
  // answer arrives. The second answer stops at this line and creates no second set of views.
  if (initialized) return;
  initialized = true;
  // Registered before anything is created or loaded, so that the results of those requests have a
  // listener.
  client()->setListener(this);
  listening_ = true;
  InitializeBannerAd();
  InitializeMRecAd();
  InitializeInterstitialAd();
  InitializeRewardedAd();
  InitializeAppOpenAd();
}

void AdsNetwork::InitializeBannerAd() {
  client()->createBanner(BannerUnitID, toClientPosition(bannerPosition));
  // From here on the flag also tells the show, hide and refresh methods that the view exists.
  bannerCallbacks_ = true;
}

void AdsNetwork::InitializeMRecAd() {
  client()->createMRec(MRECUnitID, toClientPosition(MRECPosition));
  mrecCallbacks_ = true;
}

void AdsNetwork::InitializeInterstitialAd() {
  // Set before the load, because onAdLoadFailed ignores this kind while the flag is false and a
  // failure reported during the call would not be retried.
  interstitialCallbacks_ = true;
  LoadInterstitial();
}

void AdsNetwork::InitializeRewardedAd() {
  rewardedCallbacks_ = true;
  LoadRewardedAd();
}

void AdsNetwork::InitializeAppOpenAd() {
  appOpenCallbacks_ = true;
  LoadAppOpenAd();
}

// ---- banner and medium rectangle
// The views exist only after initialisation; until then a show or hide only records the
// status, which every load applies again.

void AdsNetwork::ShowBanner() {
  auto* remote = RemoteConfigConnection::instance.get();
  // Refused before the status is recorded: without a remote configuration, or with banners
  // switched off there, the last status stays as it was.
  if (!remote || !remote->ReturnBannerState()) return;
  bannerStatus = AdStatus::Show;
  if (bannerCallbacks_) client()->showBanner(BannerUnitID);
}

void AdsNetwork::HideBanner() {
  // Hiding does not ask the remote configuration, so it works even when showing is refused.
  bannerStatus = AdStatus::Hide;
  if (bannerCallbacks_) client()->hideBanner(BannerUnitID);
}

void AdsNetwork::RemoveBanner() {
  if (bannerCallbacks_) client()->destroyBanner(BannerUnitID);
}

void AdsNetwork::ShowMREC() {
  auto* remote = RemoteConfigConnection::instance.get();
  // Medium rectangles have their own remote switch, separate from the banner's.
  if (!remote || !remote->ReturnCustomBannerState()) return;
  MRECStatus = AdStatus::Show;
  if (mrecCallbacks_) client()->showMRec(MRECUnitID);
}

void AdsNetwork::HideMREC() {
  MRECStatus = AdStatus::Hide;
  if (mrecCallbacks_) client()->hideMRec(MRECUnitID);
}

void AdsNetwork::RemoveMREC() {
  if (mrecCallbacks_) client()->destroyMRec(MRECUnitID);
}

void AdsNetwork::StopAutoRefreshMREC() {
  if (mrecCallbacks_) client()->stopMRecAutoRefresh(MRECUnitID);
}

void AdsNetwork::StartAutoRefreshMREC() {
  if (mrecCallbacks_) client()->startMRecAutoRefresh(MRECUnitID);
}

void AdsNetwork::LoadNewMREC() {
  if (mrecCallbacks_) client()->loadNewMRec(MRECUnitID);
}

void AdsNetwork::OnBannerAdLoadedEvent() {
  // Goes through the public methods, so a load that finds Show recorded asks the remote
  // configuration again before the view appears.
  if (bannerStatus == AdStatus::Hide)
    HideBanner();
  else
    ShowBanner();
}

void AdsNetwork::OnMRecAdLoadedEvent() {
  if (MRECStatus == AdStatus::Hide)
    HideMREC();
  else
    ShowMREC();
}

// ---- interstitial

void AdsNetwork::LoadInterstitial() { client()->load(AdKind::Interstitial, InterstitialUnitID); }

void AdsNetwork::ShowInterstitial() {
  auto* remote = RemoteConfigConnection::instance.get();
  if (!remote || !remote->ReturnInterstitialState()) return;
  // With no ad ready, this call shows nothing and only requests one for a later call.
  if (client()->isReady(AdKind::Interstitial, InterstitialUnitID))
    client()->show(AdKind::Interstitial, InterstitialUnitID);
  else
    LoadInterstitial();
}

void AdsNetwork::ShowInterstitial(const std::string& adLocation) {
  // Stored before the show, since onAdDisplayed reads it for analytics. It stays in place, so a
  // later call without a location reports the last one named.
  interstitialAdLocation = adLocation;
  ShowInterstitial();
}

// ---- rewarded

void AdsNetwork::LoadRewardedAd() { client()->load(AdKind::Rewarded, RewardedUnitID); }

// Testing `initialized` first keeps the client from being asked before it is ready.
bool AdsNetwork::RewardedAdReady() const { return initialized && client()->isReady(AdKind::Rewarded, RewardedUnitID); }

void AdsNetwork::ShowRewardedAd() {
  if (client()->isReady(AdKind::Rewarded, RewardedUnitID))
    client()->show(AdKind::Rewarded, RewardedUnitID);
  else
    LoadRewardedAd();
}

void AdsNetwork::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
  // Both actions are replaced before the outcome is known. If no ad is ready, the new Fail runs
  // inside this very call, before it returns.
  successAction = std::move(Success);
  failAction = std::move(Fail);
  if (client()->isReady(AdKind::Rewarded, RewardedUnitID)) {
    // Set before the show, so that a callback arriving during it already finds the request open.
    rewardPending_ = true;
    client()->show(AdKind::Rewarded, RewardedUnitID);
    return;
  }
  LoadRewardedAd();
  // A copy: the caller's failure handler may ask for another ad and replace the stored one.
  if (auto fail = failAction) fail();
}

void AdsNetwork::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail,
                                const std::string& adLocation) {
  rewardedAdLocation = adLocation;
  ShowRewardedAd(std::move(Success), std::move(Fail));
}

void AdsNetwork::OnRewardedAdReceivedRewardEvent() {
  // A grant swallowed by the guard leaves the request pending, so its hiding reports the failure.
  if (once) return;
  // Starts the guard that drops repeated grants. In unpaused play, a second grant 0.4 s later is
  // ignored, while one 1.5 s later counts again.
  once = true;
  // Cleared before the success action, so the ad's hiding is not reported as a failure, and a new
  // request made inside that action keeps its own pending mark.
  rewardPending_ = false;
  if (auto success = successAction) success();
  LoadRewardedAd();
  startSequence(ResetBool());
}

// Scaled time: while the game is paused the guard stays set.
engine::Sequence AdsNetwork::ResetBool() {
  co_await engine::wait(1.0);
  once = false;
}

// ---- app-open

void AdsNetwork::LoadAppOpenAd() { client()->load(AdKind::AppOpen, AppOpenUnitID); }

void AdsNetwork::ShowAppOpenAd() {
  auto* remote = RemoteConfigConnection::instance.get();
  if (!remote || !remote->ReturnAppOpenState()) return;
  if (client()->isReady(AdKind::AppOpen, AppOpenUnitID))
    client()->show(AdKind::AppOpen, AppOpenUnitID);
  else
    LoadAppOpenAd();
}

void AdsNetwork::OnAppOpenDismissedEvent() {
  LoadAppOpenAd();
  // Counted when the ad is dismissed, unlike interstitial and rewarded ads, which are counted when
  // displayed.
  if (auto* analytics = GameAnalytics::instance.get()) analytics->MediationAppOpenShown();
}

// The parts are joined as they stand, so StoreAddress has to end with its own separator: "S/" and
// "P" give "S/details?id=P".
void AdsNetwork::RateUs() { engine().device().openUrl(StoreAddress + "details?id=" + PackageName); }

// ---- client callbacks

void AdsNetwork::onAdLoaded(AdKind kind, const std::string&) {
  // Only views react to a load. Full-screen kinds are asked for readiness when they are to be
  // shown.
  if (kind == AdKind::Banner && bannerCallbacks_) OnBannerAdLoadedEvent();
  if (kind == AdKind::MRec && mrecCallbacks_) OnMRecAdLoadedEvent();
}

void AdsNetwork::onAdLoadFailed(AdKind kind, const std::string&) {
  // App-open ads are not reloaded here; the next permitted ShowAppOpenAd that finds none ready
  // requests one.
  if (kind == AdKind::Interstitial && interstitialCallbacks_) LoadInterstitial();
  if (kind == AdKind::Rewarded && rewardedCallbacks_) LoadRewardedAd();
}

void AdsNetwork::onAdDisplayed(AdKind kind, const std::string&) {
  auto* analytics = GameAnalytics::instance.get();
  if (kind == AdKind::Interstitial && interstitialCallbacks_ && analytics)
    analytics->MediationInterstitialShown(interstitialAdLocation);
  if (kind == AdKind::Rewarded && rewardedCallbacks_ && analytics)
    analytics->MediationRewardedShown(rewardedAdLocation);
}

void AdsNetwork::onAdDisplayFailed(AdKind kind, const std::string&) {
  if (kind == AdKind::Interstitial && interstitialCallbacks_) LoadInterstitial();
  if (kind == AdKind::Rewarded && rewardedCallbacks_) {
    // Closes the request before the failure action runs, so a later hidden event does not report
    // it twice.
    rewardPending_ = false;
    LoadRewardedAd();
    if (auto fail = failAction) fail();
  }
}

void AdsNetwork::onAdHidden(AdKind kind, const std::string&) {
  if (kind == AdKind::Interstitial && interstitialCallbacks_) LoadInterstitial();
  if (kind == AdKind::Rewarded && rewardedCallbacks_) {
    LoadRewardedAd();
    // Closed before its end: no reward, so the caller hears of the failure (exactly one outcome).
    if (rewardPending_) {
      // Cleared first, because the failure action may call ShowRewardedAd and open a new request,
      // whose mark would be lost if this came afterwards.
      rewardPending_ = false;
      if (auto fail = failAction) fail();
    }
  }
  if (kind == AdKind::AppOpen && appOpenCallbacks_) OnAppOpenDismissedEvent();
}

void AdsNetwork::onAdRewardReceived(AdKind kind, const std::string&, const std::string&, int) {
  // The remaining arguments are ignored: what the player gets is decided by the stored success
  // action.
  if (kind == AdKind::Rewarded && rewardedCallbacks_) OnRewardedAdReceivedRewardEvent();
}

void AdsNetwork::describe(engine::TypeInfo<AdsNetwork>& t) {
  using Self = AdsNetwork;
  // Overloaded methods need a cast to select one, and each bound overload needs its own name,
  // hence ShowInterstitialAt. The rewarded overloads that take callbacks are not bound.
  t.field("PackageName", &Self::PackageName)
      .field("StoreAddress", &Self::StoreAddress)
      .field("initialized", &Self::initialized)
      .field("initializedCalled", &Self::initializedCalled)
      .field("bannerPosition", &Self::bannerPosition)
      .field("bannerStatus", &Self::bannerStatus)
      .field("BannerUnitID", &Self::BannerUnitID)
      .field("MRECPosition", &Self::MRECPosition)
      .field("MRECStatus", &Self::MRECStatus)
      .field("MRECUnitID", &Self::MRECUnitID)
      .field("InterstitialUnitID", &Self::InterstitialUnitID)
      .field("RewardedUnitID", &Self::RewardedUnitID)
      .field("AppOpenUnitID", &Self::AppOpenUnitID)
      .field("interstitialAdLocation", &Self::interstitialAdLocation)
      .field("rewardedAdLocation", &Self::rewardedAdLocation)
      .field("settingsFile", &Self::settingsFile)
      .op("ShowBanner", &Self::ShowBanner)
      .op("HideBanner", &Self::HideBanner)
      .op("RemoveBanner", &Self::RemoveBanner)
      .op("ShowMREC", &Self::ShowMREC)
      .op("HideMREC", &Self::HideMREC)
      .op("RemoveMREC", &Self::RemoveMREC)
      .op("StopAutoRefreshMREC", &Self::StopAutoRefreshMREC)
      .op("StartAutoRefreshMREC", &Self::StartAutoRefreshMREC)
      .op("LoadNewMREC", &Self::LoadNewMREC)
      .op("LoadInterstitial", &Self::LoadInterstitial)
      .op("ShowInterstitial", static_cast<void (Self::*)()>(&Self::ShowInterstitial))
      .op("ShowInterstitialAt", static_cast<void (Self::*)(const std::string&)>(&Self::ShowInterstitial))
      .op("LoadRewardedAd", &Self::LoadRewardedAd)
      .op("ShowRewardedAd", static_cast<void (Self::*)()>(&Self::ShowRewardedAd))
      .op("LoadAppOpenAd", &Self::LoadAppOpenAd)
      .op("ShowAppOpenAd", &Self::ShowAppOpenAd)
      .op("RateUs", &Self::RateUs)
      .op("InitializeAds", &Self::InitializeAds);
}
