#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"

namespace engine {
class AnalyticsClient;
}

// Remote display flags for the ad kinds, kept as texts; a flag is on exactly when it is "true".
// Until the remote values arrive every flag allows its ads.
class RemoteConfigConnection : public engine::Behaviour {
 public:
  static inline engine::Ref<RemoteConfigConnection> instance;

  std::string BannerHandler = "true";
  std::string BannerHandlerB2 = "true";
  std::string CustomBannerHandler = "true";
  std::string InterstitialHandler = "true";
  std::string OpenAppHandler = "true";
  bool connectionBuild = false;

  bool ReturnBannerState() const { return BannerHandler == "true"; }
  bool ReturnBannerB2State() const { return BannerHandlerB2 == "true"; }
  bool ReturnCustomBannerState() const { return CustomBannerHandler == "true"; }
  bool ReturnInterstitialState() const { return InterstitialHandler == "true"; }
  bool ReturnAppOpenState() const { return OpenAppHandler == "true"; }

  void onCreate() override;
  void onStart() override;
  void onFrame() override;

  static void describe(engine::TypeInfo<RemoteConfigConnection>& t);

 private:
  engine::Sequence EstablishRemoteConnection();
  void OnValuesReceived();
  engine::AnalyticsClient* client() const;
  bool duplicate_ = false;
};
