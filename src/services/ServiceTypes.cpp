#include "services/ServiceTypes.h"

#include "services/AdsNetwork.h"
#include "services/GameAnalytics.h"
#include "services/RemoteConfigConnection.h"

void registerServiceTypes(engine::TypeRegistry& registry) {
  registry.add<AdsNetwork>("AdsNetwork");
  registry.add<GameAnalytics>("GameAnalytics");
  registry.add<RemoteConfigConnection>("RemoteConfigConnection");
}
