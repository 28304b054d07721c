/*
 * Finds the long-lived controllers through their static instance references and switches scene
 * objects on or off, turning an empty reference into a log line. The five lookups share one
 * template and differ only in type and name.
 */
#include "gameplay/ServiceLinks.h"

#include "audio/SoundsManager.h"
#include "gameplay/RateUs.h"
#include "gameplay/gameManager.h"
#include "platform/core/Log.h"
#include "services/AdsNetwork.h"
#include "services/GameAnalytics.h"

namespace gameplay {

namespace {
template <class T>
T* live(const engine::Ref<T>& instance, const char* caller, const char* what) {
  // Callers must test the result, since null is an ordinary answer here: it is logged as
  // information, while an empty scene reference in setShown is a warning.
  if (T* t = instance.get()) return t;
  engine::logInfo(std::string(caller) + ": no " + what + " instance, call skipped");
  return nullptr;
}
}  // namespace

SoundsManager* soundsFor(const char* caller) { return live(SoundsManager::instance, caller, "SoundsManager"); }
AdsNetwork* adsFor(const char* caller) { return live(AdsNetwork::instance, caller, "AdsNetwork"); }
GameAnalytics* analyticsFor(const char* caller) { return live(GameAnalytics::instance, caller, "GameAnalytics"); }
RateUs* rateUsFor(const char* caller) { return live(RateUs::instance, caller, "RateUs"); }
gameManager* controllerFor(const char* caller) { return live(gameManager::instance, caller, "gameManager"); }

void setShown(const engine::Ref<engine::SceneObject>& o, bool shown, const char* caller, const char* field) {
  if (auto* obj = o.get()) {
    obj->setActive(shown);
    return;
  }
  engine::logWarning(std::string(caller) + ": " + field + " is not set in the scene");
}

}  // namespace gameplay
