#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/AdClient.h"
#include "platform/services/LocalAdSettings.h"

namespace engine {

// Serves the game's own house ads on the device: loads land after a latency and succeed
// with the configured fill rate, full-screen ads stay up for their duration, and banner and
// medium-rectangle views refresh on a timer. Everything is decided by the seeded generator and
// the times passed to update(), so a replay gives the same callbacks every run.
// Like a real ad network it needs the network: while `reachable` says no, initialisation does
// not start and every load, refresh included, fails when it lands. An ad already in hand still
// shows, as a cached one would.
class LocalAdClient final : public AdClient {
 public:
  using Reachable = std::function<bool()>;
  // No `reachable`: always online.
  LocalAdClient(LocalAdSettings settings, std::mt19937 rng, Reachable reachable = {});
  explicit LocalAdClient(LocalAdSettings settings = {}, std::uint32_t seed = 1, Reachable reachable = {});
  // Pending callbacks point at this client: it stays where it was made.
  LocalAdClient(const LocalAdClient&) = delete;
  LocalAdClient& operator=(const LocalAdClient&) = delete;

  static LocalAdSettings loadAdSettings(const std::filesystem::path& adsJson, std::string& error);

  void initialise(std::function<void()> onComplete) override;
  bool initialised() const { return initialised_; }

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

  bool bannerVisible() const override { return anyVisible(banners_); }
  bool mrecVisible() const override { return anyVisible(mrecs_); }
  AdScreenPosition bannerPosition() const override {
    return positionOf(banners_, AdScreenPosition::BottomCenter);
  }
  AdScreenPosition mrecPosition() const override {
    return positionOf(mrecs_, AdScreenPosition::Centered);
  }

  // Runtime switches for tests and replays.
  void setFillRate(AdKind kind, double rate);
  void failNextDisplay(AdKind kind);
  // The player closes the full-screen ad on screen before its end: hidden, and no reward.
  void closeShowingAd();

  const LocalAdSettings& settings() const { return settings_; }

 private:
  struct View {
    AdScreenPosition position = AdScreenPosition::BottomCenter;
    bool shown = false;
    bool hasCreative = false;
    bool autoRefresh = true;
    std::uint64_t pendingLoad = 0;  // id of the load result on its way, 0 for none
    bool pendingIsRefresh = false;
  };
  using Views = std::map<std::string, View>;

  struct Slot {
    bool loading = false;
    bool ready = false;
  };

  struct Showing {
    AdKind kind;
    std::string unitId;
    std::uint64_t id;
    bool displayed = false;
    bool closeRequested = false;
  };

  struct Pending {
    double due;
    std::uint64_t order;
    std::function<void()> deliver;
  };

  void schedule(double delay, std::function<void()> deliver);
  bool drawFill(AdKind kind);

  Views& views(AdKind kind) { return kind == AdKind::Banner ? banners_ : mrecs_; }
  View* findView(AdKind kind, const std::string& unitId, const char* action);
  void createView(AdKind kind, const std::string& unitId, AdScreenPosition position);
  void setShown(AdKind kind, const std::string& unitId, bool shown, const char* action);
  void destroyView(AdKind kind, const std::string& unitId);
  void requestViewLoad(AdKind kind, const std::string& unitId, double delay, bool isRefresh);
  void deliverViewLoad(AdKind kind, const std::string& unitId, std::uint64_t id, bool filled);

  void displayFailedLater(AdKind kind, const std::string& unitId);
  void deliverDisplayed(std::uint64_t showId);
  void deliverFinished(std::uint64_t showId, bool ranToEnd);

  bool online() const { return !reachable_ || reachable_(); }
  static bool anyVisible(const Views& views);
  static AdScreenPosition positionOf(const Views& views, AdScreenPosition fallback);

  LocalAdSettings settings_;
  std::mt19937 rng_;
  Reachable reachable_;
  AdListener* listener_ = nullptr;
  bool initialised_ = false;
  double now_ = 0.0;
  std::uint64_t nextOrder_ = 0;
  std::uint64_t nextId_ = 1;
  std::vector<Pending> pending_;
  Views banners_;
  Views mrecs_;
  std::map<std::pair<AdKind, std::string>, Slot> slots_;
  std::optional<Showing> showing_;
  std::array<bool, kAdKindCount> failNext_{};
};

}  // namespace engine
