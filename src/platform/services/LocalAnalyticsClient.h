#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/AnalyticsClient.h"
#include "platform/services/AnalyticsDatabase.h"

namespace engine {

struct LocalAnalyticsSettings {
  double initLatency = 0.2;          // real seconds until isInitialised()
  double remoteConfigLatency = 0.3;  // real seconds from a request to its callback
};

// Keeps analytics on the device: events are queued in analytics.db in the data folder and
// remote values come from remote_config.json there. Events are committed once per update, in one
// transaction, and stay queued in memory while the database cannot be written (a full disk is
// told from a damaged file: only the latter is moved aside).
// Like the real service it needs the network to initialise and to fetch remote values: while
// `reachable` says no, initialisation does not start (one under way is dropped) and a fetch gets
// no answer. Events are recorded either way.
class LocalAnalyticsClient final : public AnalyticsClient {
 public:
  using Reachable = std::function<bool()>;
  // No `reachable`: always online.
  LocalAnalyticsClient(std::filesystem::path dataDir, std::string sessionId,
                       LocalAnalyticsSettings settings = {}, Reachable reachable = {});
  // A session id made from a run's seed, so a replay records the same rows every time.
  static std::string sessionIdFromSeed(std::uint64_t seed);

  void initialise() override;
  bool isInitialised() const override { return initialised_; }
  bool isInitialising() const override { return initDue_.has_value(); }

  void customEvent(const std::string& name) override;
  void customEvent(const std::string& name, const EventParams& params) override;
  void progression(ProgressionStatus status, const std::string& environment,
                   const std::string& stage) override;
  void progression(ProgressionStatus status, const std::string& environment,
                   const std::string& stage, int value) override;
  void adEvent(AdEventKind kind, const std::string& location, const std::string& adId,
               const std::string& provider) override;
  void purchase(const std::string& store, const std::string& currency, float amount,
                const std::string& item, const std::string& category) override;

  void requestRemoteConfig(std::function<void()> onReady) override;
  std::string remoteValue(const std::string& key, const std::string& fallback) const override;

  void update(double realSeconds) override;

  // While set (a session played again to where it was cut short), reports are dropped: the first
  // run recorded them already.
  void setReplaying(bool on) { replaying_ = on; }

  // Events recorded but not yet committed.
  std::size_t queuedEvents() const { return queue_.size(); }
  static constexpr const char* kDatabaseFile = "analytics.db";
  static constexpr const char* kRemoteConfigFile = "remote_config.json";

 private:
  using RemoteValues = std::map<std::string, std::string>;
  struct RemoteRequest {
    double due;
    RemoteValues values;
    std::function<void()> onReady;
  };

  void record(std::string kind, std::string name, EventParams fields);
  bool ensureDatabase();
  void waitToRetry(const std::string& error);
  RemoteValues readRemoteConfig() const;
  bool online() const { return !reachable_ || reachable_(); }

  std::filesystem::path dataDir_;
  std::string sessionId_;
  LocalAnalyticsSettings settings_;
  Reachable reachable_;
  double now_ = 0.0;
  bool initialised_ = false;
  bool replaying_ = false;
  std::optional<double> initDue_;
  std::vector<AnalyticsEvent> queue_;
  std::optional<AnalyticsDatabase> db_;
  bool writeFailing_ = false;  // reported once per run of failures
  double retryDelay_ = 0.0;    // real seconds between tries while the disk is in the way
  double retryAt_ = 0.0;
  static constexpr double kFirstRetrySeconds = 1.0;
  static constexpr double kLongestRetrySeconds = 30.0;
  static constexpr std::size_t kMaxQueued = 10000;
  std::vector<RemoteRequest> remoteRequests_;
  RemoteValues remoteValues_;
};

}  // namespace engine
