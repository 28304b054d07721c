#pragma once
// The gameplay behaviours reach the long-lived controllers only through these: each returns
// the live instance, or null after writing one log line naming the caller and what is missing.
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class SoundsManager;
class AdsNetwork;
class GameAnalytics;
class RateUs;
class gameManager;

namespace gameplay {

SoundsManager* soundsFor(const char* caller);
AdsNetwork* adsFor(const char* caller);
GameAnalytics* analyticsFor(const char* caller);
RateUs* rateUsFor(const char* caller);
gameManager* controllerFor(const char* caller);

// Shows or hides a scene reference; an empty one is skipped with a log line.
void setShown(const engine::Ref<engine::SceneObject>& o, bool shown, const char* caller, const char* field);

}  // namespace gameplay
