#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/services/AdClient.h"

namespace engine {

// Forwards every call to another ad client and writes one trace line per request, load,
// display, hide and reward: `ad ACTION KIND [UNIT]`, for example `ad request interstitial` or
// `ad reward rewarded`. The unit is written only when asked for, so traces do not change when a
// unit id does. Callbacks are traced before the game's listener sees them.
class TracingAdClient final : public AdClient, private AdListener {
 public:
  TracingAdClient(AdClient& inner, std::function<void(const std::string&)> sink,
                  bool withUnitIds = false);
  ~TracingAdClient() override;
  TracingAdClient(const TracingAdClient&) = delete;
  TracingAdClient& operator=(const TracingAdClient&) = delete;

  void initialise(std::function<void()> onComplete) override;

  void createBanner(const std::string& unitId, AdScreenPosition position) override;
  void showBanner(const std::string& unitId) override;
  void hideBanner(const std::string& unitId) override;
  void destroyBanner(const std::string& unitId) override;

  void createMRec(const std::string& unitId, AdScreenPosition position) override;
  void showMRec(const std::string& unitId) override;
  void hideMRec(const std::string& unitId) override;
  void destroyMRec(const std::string& unitId) override;
  void startMRecAutoRefresh(const std::string& unitId) override;
  void stopMRecAutoRefresh(const std::string& unitId) override;
  void loadNewMRec(const std::string& unitId) override;

  void load(AdKind kind, const std::string& unitId) override;
  bool isReady(AdKind kind, const std::string& unitId) const override;
  void show(AdKind kind, const std::string& unitId) override;

  void setListener(AdListener* listener) override { listener_ = listener; }
  void update(double realSeconds) override;

  bool bannerVisible() const override { return inner_.bannerVisible(); }
  bool mrecVisible() const override { return inner_.mrecVisible(); }
  AdScreenPosition bannerPosition() const override { return inner_.bannerPosition(); }
  AdScreenPosition mrecPosition() const override { return inner_.mrecPosition(); }

 private:
  void write(std::string_view action, AdKind kind, const std::string& unitId) const;

  void onAdLoaded(AdKind kind, const std::string& unitId) override;
  void onAdLoadFailed(AdKind kind, const std::string& unitId) override;
  void onAdDisplayed(AdKind kind, const std::string& unitId) override;
  void onAdDisplayFailed(AdKind kind, const std::string& unitId) override;
  void onAdClicked(AdKind kind, const std::string& unitId) override;
  void onAdHidden(AdKind kind, const std::string& unitId) override;
  void onAdRevenuePaid(AdKind kind, const std::string& unitId) override;
  void onAdExpanded(AdKind kind, const std::string& unitId) override;
  void onAdCollapsed(AdKind kind, const std::string& unitId) override;
  void onAdRewardReceived(AdKind kind, const std::string& unitId, const std::string& label,
                          int amount) override;

  AdClient& inner_;
  std::function<void(const std::string&)> sink_;
  bool withUnitIds_;
  AdListener* listener_ = nullptr;
};

}  // namespace engine
