/*
 * Turns the game's reports into events on the engine's analytics client. onCreate settles whether
 * this object is the live instance and fills empty provider names; onStart initialises the client
 * and chooses eventName, which the level reports share, so level reports belong after it. A
 * level's start, completion and failure go out twice, as a progression step and as a custom event,
 * while a restart is a custom event only. Shown interstitial and rewarded ads become ad events
 * carrying a location and a provider, and app-open ads become custom events with the provider in
 * their name.
 */
#include "services/GameAnalytics.h"
#include "platform/core/SingleInstance.h"

#include <charconv>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/ServiceHub.h"
#include "services/ServiceSettings.h"

using engine::AdEventKind;
using engine::EventParams;
using engine::ProgressionStatus;

namespace {
// The client's long progression form carries the value as a number; level numbers are
// decimal texts, so anything else is reported as 0 with a log line.
int valueOf(const std::string& text) {
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Both tests are needed. from_chars stops at the first character that doesn't fit, so "12a" sets
  // no error but leaves end before the text's end. An empty text and a number too large for int do
  // set an error. "007" passes as 7 and "-3" as -3, but "+3" is rejected.
  if (ec != std::errc() || end != text.data() + text.size()) {
    engine::logWarning("GameAnalytics: progression value \"" + text + "\" is not a whole number; reported as 0");
    return 0;
  }
  return v;
}
}  // namespace

// Looks the client up through the engine on each call instead of keeping a pointer. The result is
// the address of a reference, so callers use it without a null test, and they don't own it.
engine::AnalyticsClient* GameAnalytics::client() const { return &engine::ServiceHub::of(engine()).analytics(); }

void GameAnalytics::loadSettings() {
  // The keys in the file are spelled like the fields. A name already set in the scene wins over
  // the file, and one that stays empty leaves reports without a provider, such as an event called
  // "_AppOpen_Displayed".
  fillFromServiceSettings(engine(), settingsFile,
                          {{"MediationProvider", &MediationProvider},
                           {"SecondNetworkProvider", &SecondNetworkProvider},
                           {"ThirdNetworkProvider", &ThirdNetworkProvider}},
                          "GameAnalytics");
}

void GameAnalytics::onCreate() {
  if (!engine::keepSingleInstance(*this, instance)) {
    // Remembered so that onStart, if it still runs for this extra object, doesn't initialise the
    // client a second time. Returning here also skips reading the settings.
    duplicate_ = true;
    return;
  }
  loadSettings();
}

void GameAnalytics::onStart() {
  if (duplicate_) return;
  client()->initialise();
  // Replaces any eventName the scene supplied, for both game types. Changing gameType after this
  // point has no effect on the events.
  if (gameType == GameType::Game3D)
    eventName = "Level";
  else if (gameType == GameType::Game2D)
    eventName = "Scene";
}

void GameAnalytics::PlayBtnPress() { client()->customEvent("PlayBtnPressed"); }
void GameAnalytics::RateUs() { client()->customEvent("RateUsBtnPressed"); }
// The scene name leads the event name, so "Menu" is reported as "Menu_RateUsBtnPressed", apart
// from the plain event of the form without a scene.
void GameAnalytics::RateUs(const std::string& sceneName) { client()->customEvent(sceneName + "_RateUsBtnPressed"); }
void GameAnalytics::ApplicationQuit(const std::string& sceneName) { client()->customEvent(sceneName + "_GameQuit"); }
void GameAnalytics::ExtraCustomEvent(const std::string& name) { client()->customEvent(name); }

// Without a mode, the level number stays a text in both calls, so a level that isn't a number is
// reported unchanged.
void GameAnalytics::LevelStarted(const std::string& levelNumber) {
  client()->progression(ProgressionStatus::Started, eventName, levelNumber);
  client()->customEvent(eventName, EventParams{{"Number", levelNumber}, {"Status", "Started"}});
}
void GameAnalytics::LevelStarted(const std::string& modeName, const std::string& levelNumber) {
  // The mode takes the first place and eventName moves to the second, with the number as an int.
  // Mode "Easy" and level "12" in a 3D game give "Easy", "Level", 12. A level called "Boss" gives
  // 0 here, while the custom event below still says "Boss".
  client()->progression(ProgressionStatus::Started, modeName, eventName, valueOf(levelNumber));
  client()->customEvent(eventName, EventParams{{"Mode", modeName}, {"Number", levelNumber}, {"Status", "Started"}});
}
void GameAnalytics::LevelCompleted(const std::string& levelNumber) {
  client()->progression(ProgressionStatus::Completed, eventName, levelNumber);
  client()->customEvent(eventName, EventParams{{"Number", levelNumber}, {"Status", "Completed"}});
}
void GameAnalytics::LevelCompleted(const std::string& modeName, const std::string& levelNumber) {
  client()->progression(ProgressionStatus::Completed, modeName, eventName, valueOf(levelNumber));
  client()->customEvent(eventName, EventParams{{"Mode", modeName}, {"Number", levelNumber}, {"Status", "Completed"}});
}
void GameAnalytics::LevelFailed(const std::string& levelNumber) {
  client()->progression(ProgressionStatus::Failed, eventName, levelNumber);
  client()->customEvent(eventName, EventParams{{"Number", levelNumber}, {"Status", "Failed"}});
}
void GameAnalytics::LevelFailed(const std::string& modeName, const std::string& levelNumber) {
  client()->progression(ProgressionStatus::Failed, modeName, eventName, valueOf(levelNumber));
  client()->customEvent(eventName, EventParams{{"Mode", modeName}, {"Number", levelNumber}, {"Status", "Failed"}});
}
// Sends no progression step, unlike the other level reports; the restart shows only in the event's
// "Status" value.
void GameAnalytics::LevelRestarted(const std::string& levelNumber) {
  client()->customEvent(eventName, EventParams{{"Number", levelNumber}, {"Status", "Restarted"}});
}
void GameAnalytics::LevelRestarted(const std::string& modeName, const std::string& levelNumber) {
  client()->customEvent(eventName, EventParams{{"Mode", modeName}, {"Number", levelNumber}, {"Status", "Restarted"}});
}

void GameAnalytics::MediationAppOpenShown() { client()->customEvent(MediationProvider + "_AppOpen_Displayed"); }
void GameAnalytics::SecondNetworkAppOpenShown() { client()->customEvent(SecondNetworkProvider + "_AppOpen_Displayed"); }

void GameAnalytics::MediationInterstitialShown(const std::string& adLocation) {
  // This form receives no unit id, so the text "0" fills that argument.
  client()->adEvent(AdEventKind::Interstitial, adLocation, "0", MediationProvider);
}
void GameAnalytics::SecondNetworkInterstitialShown(const std::string& adLocation) {
  client()->adEvent(AdEventKind::Interstitial, adLocation, "0", SecondNetworkProvider);
}
void GameAnalytics::SecondNetworkInterstitialShown(const std::string& adLocation, const std::string& unitId) {
  // Here the caller's unit id goes where the shorter form sends "0".
  client()->adEvent(AdEventKind::Interstitial, adLocation, unitId, SecondNetworkProvider);
}
void GameAnalytics::ThirdNetworkInterstitialShown(const std::string& adLocation) {
  client()->adEvent(AdEventKind::Interstitial, adLocation, "0", ThirdNetworkProvider);
}
void GameAnalytics::MediationRewardedShown(const std::string& adLocation) {
  client()->adEvent(AdEventKind::Reward, adLocation, "0", MediationProvider);
}
void GameAnalytics::SecondNetworkRewardedShown(const std::string& adLocation) {
  client()->adEvent(AdEventKind::Reward, adLocation, "0", SecondNetworkProvider);
}
void GameAnalytics::SecondNetworkRewardedShown(const std::string& adLocation, const std::string& type) {
  // The caller's type travels in the argument that holds the unit id for interstitials.
  client()->adEvent(AdEventKind::Reward, adLocation, type, SecondNetworkProvider);
}
void GameAnalytics::ThirdNetworkRewardedShown(const std::string& adLocation) {
  client()->adEvent(AdEventKind::Reward, adLocation, "0", ThirdNetworkProvider);
}

void GameAnalytics::IAPTrackingEvent() {
  // The values are fixed, so each call reports the same purchase of one currencyPack01 for 5.99
  // USD, whatever was bought.
  client()->purchase("Apple App Store", "USD", 5.99f, "currencyPack01", "Currencies");
}

void GameAnalytics::describe(engine::TypeInfo<GameAnalytics>& t) {
  using Self = GameAnalytics;
  using OneText = void (Self::*)(const std::string&);
  using NoArg = void (Self::*)();
  // An overloaded method needs a cast to name which form is meant. RateUs is registered without
  // arguments, and the level and second-network methods with a single text, so the forms with a
  // mode, unit id or type can be called from C++ but not through these names.
  t.field("gameType", &Self::gameType)
      .field("eventName", &Self::eventName)
      .field("MediationProvider", &Self::MediationProvider)
      .field("SecondNetworkProvider", &Self::SecondNetworkProvider)
      .field("ThirdNetworkProvider", &Self::ThirdNetworkProvider)
      .field("settingsFile", &Self::settingsFile)
      .op("PlayBtnPress", &Self::PlayBtnPress)
      .op("RateUs", static_cast<NoArg>(&Self::RateUs))
      .op("ApplicationQuit", &Self::ApplicationQuit)
      .op("ExtraCustomEvent", &Self::ExtraCustomEvent)
      .op("LevelStarted", static_cast<OneText>(&Self::LevelStarted))
      .op("LevelCompleted", static_cast<OneText>(&Self::LevelCompleted))
      .op("LevelFailed", static_cast<OneText>(&Self::LevelFailed))
      .op("LevelRestarted", static_cast<OneText>(&Self::LevelRestarted))
      .op("MediationAppOpenShown", &Self::MediationAppOpenShown)
      .op("SecondNetworkAppOpenShown", &Self::SecondNetworkAppOpenShown)
      .op("MediationInterstitialShown", &Self::MediationInterstitialShown)
      .op("SecondNetworkInterstitialShown", static_cast<OneText>(&Self::SecondNetworkInterstitialShown))
      .op("ThirdNetworkInterstitialShown", &Self::ThirdNetworkInterstitialShown)
      .op("MediationRewardedShown", &Self::MediationRewardedShown)
      .op("SecondNetworkRewardedShown", static_cast<OneText>(&Self::SecondNetworkRewardedShown))
      .op("ThirdNetworkRewardedShown", &Self::ThirdNetworkRewardedShown)
      .op("IAPTrackingEvent", &Self::IAPTrackingEvent);
}
