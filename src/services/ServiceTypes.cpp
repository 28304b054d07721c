/*
 * Adds the ad, rewarded-flow, analytics and remote-configuration behaviours to the type registry,
 * each under its own class name as text.
 */
#include "services/ServiceTypes.h"

#include "services/AdsNetwork.h"
#include "services/RewardedFlow.h"
#include "services/GameAnalytics.h"
#include "services/RemoteConfigConnection.h"

void registerServiceTypes(engine::TypeRegistry& registry) {
  registry.add<AdsNetwork>("AdsNetwork");
  registry.add<RewardedFlow>("RewardedFlow");
  registry.add<GameAnalytics>("GameAnalytics");
  registry.add<RemoteConfigConnection>("RemoteConfigConnection");
}
