/*
 * Forwards front-end requests to the sound, ad and analytics controllers. Each instance is looked
 * up at the moment of the call and not kept, so one that appears or goes away between calls needs
 * no setup here. The plain calls fall back to an info line through skipped(), while showRewarded()
 * also runs a callback and returns a result that its caller has to handle.
 */
#include "frontend/ServiceCalls.h"

#include "audio/SoundsManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "services/AdsNetwork.h"
#include "services/RewardedFlow.h"
#include "services/GameAnalytics.h"

namespace frontend {

namespace {
void skipped(const std::string& caller, const std::string& what, const char* missing) {
  engine::logInfo(caller + ": " + what + " skipped: no " + missing);
}
}  // namespace

void playCue(SoundsLocation cue, const std::string& caller) {
  if (auto* s = SoundsManager::instance.get()) {
    s->Play_Sound(cue);
    return;
  }
  // The null pointer serves to pick the enumNamesOf() overload by type. The cue's value is then
  // the index, so the names must stand in enumerator order, counted from 0.
  skipped(caller, std::string("sound cue ") + enumNamesOf(static_cast<SoundsLocation*>(nullptr))[int(cue)], "SoundsManager");
}

void playControllerSource(ControllerSource which, const std::string& caller) {
  // Indexed by the enum's value: NextPrevious is 1 and gives N_P_ButtonSound. A new
  // ControllerSource needs a name here and a branch below, where a value not tested for falls
  // through to PlayButtonSound.
  static constexpr const char* names[] = {"ButtonSound", "N_P_ButtonSound", "PlayButtonSound"};
  auto* s = SoundsManager::instance.get();
  if (!s) return skipped(caller, std::string("sound ") + names[int(which)], "SoundsManager");
  const engine::Ref<engine::AudioSource>& src =
      which == ControllerSource::Click ? s->ButtonSound : which == ControllerSource::NextPrevious ? s->N_P_ButtonSound : s->PlayButtonSound;
  if (auto* a = src.get())
    a->Play();
  else
    skipped(caller, std::string("sound ") + names[int(which)], "audio source in SoundsManager's field");
}

void openSettingsPanel(const std::string& caller) {
  if (auto* s = SoundsManager::instance.get())
    s->SettingsPanel();
  else
    skipped(caller, "settings panel", "SoundsManager");
}

void showBanner(const std::string& caller) {
  if (auto* a = AdsNetwork::instance.get())
    a->ShowBanner();
  else
    skipped(caller, "ShowBanner", "AdsNetwork");
}

void showMrec(const std::string& caller) {
  if (auto* a = AdsNetwork::instance.get())
    a->ShowMREC();
  else
    skipped(caller, "ShowMREC", "AdsNetwork");
}

void hideMrec(const std::string& caller) {
  if (auto* a = AdsNetwork::instance.get())
    a->HideMREC();
  else
    skipped(caller, "HideMREC", "AdsNetwork");
}

bool showRewarded(std::function<void()> success, std::function<void()> failure, const std::string& location,
                  const std::string& caller, engine::SceneObject* screen) {
  auto* a = AdsNetwork::instance.get();
  if (!a) {
    engine::logWarning(caller + ": rewarded ad not requested: no AdsNetwork; running the failure action");
    // The action runs inside this call, before it returns, so callers must have their state ready
    // beforehand. The true result then means the request was dealt with, not that an ad was shown.
    if (failure) failure();
    return true;
  }
  // Reached only with a live AdsNetwork. A null screen, or one without the component, goes
  // straight to the ad controller below.
  if (auto* flow = screen ? screen->getComponent<RewardedFlow>() : nullptr)
    return flow->Request(std::move(success), std::move(failure), location);
  if (location.empty())
    a->ShowRewardedAd(std::move(success), std::move(failure));
  else
    a->ShowRewardedAd(std::move(success), std::move(failure), location);
  // False can come only from the flow above; a direct request reports true as soon as it is handed
  // over.
  return true;
}

void reportCustomEvent(const std::string& name, const std::string& caller) {
  if (auto* g = GameAnalytics::instance.get())
    g->ExtraCustomEvent(name);
  else
    skipped(caller, "analytics event " + name, "GameAnalytics");
}

void reportPlayButton(const std::string& caller) {
  if (auto* g = GameAnalytics::instance.get())
    g->PlayBtnPress();
  else
    skipped(caller, "analytics PlayBtnPress", "GameAnalytics");
}

void reportRateButton(const std::string& caller) {
  if (auto* g = GameAnalytics::instance.get())
    g->RateUs();
  else
    skipped(caller, "analytics RateUs", "GameAnalytics");
}

}  // namespace frontend
