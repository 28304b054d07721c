// remote_config.json of the data folder: whatever it holds, the request is answered.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/services/LocalAnalyticsClient.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto dir = fuzz::freshDir("data");
  fuzz::writeFile(dir / engine::LocalAnalyticsClient::kRemoteConfigFile, data, size);
  engine::LocalAnalyticsClient client(dir, "fuzz", {0.0, 0.0});
  bool answered = false;
  // The callback only sets a flag, so an answer counts whether it comes inside requestRemoteConfig
  // or during the update below. That single update is all the client gets before the check.
  client.requestRemoteConfig([&] { answered = true; });
  client.update(1.0);
  if (!answered) fuzz::fault("a remote configuration request was never answered");
  (void)client.remoteValue("interstitialDisplay", "true");
  return 0;
}
