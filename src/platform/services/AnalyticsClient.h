#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class ProgressionStatus { Started, Completed, Failed };
enum class AdEventKind { Interstitial, Reward };

// Event parameters in the order they were given.
using EventParams = std::vector<std::pair<std::string, std::string>>;

inline constexpr std::string_view progressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Started: return "Started";
    case ProgressionStatus::Completed: return "Completed";
    case ProgressionStatus::Failed: return "Failed";
  }
  return "Unknown";
}

inline constexpr std::string_view adEventKindName(AdEventKind kind) {
  return kind == AdEventKind::Interstitial ? "interstitial" : "reward";
}

// The game's view of an analytics service: events go out, remote configuration comes in.
// The remote-configuration callback arrives from inside update() (the main thread).
class AnalyticsClient {
 public:
  virtual ~AnalyticsClient() = default;

  virtual void initialise() = 0;
  virtual bool isInitialised() const = 0;
  // A handshake has started and not finished; asking again meanwhile starts nothing.
  virtual bool isInitialising() const = 0;

  virtual void customEvent(const std::string& name) = 0;
  virtual void customEvent(const std::string& name, const EventParams& params) = 0;
  virtual void progression(ProgressionStatus status, const std::string& environment,
                           const std::string& stage) = 0;
  virtual void progression(ProgressionStatus status, const std::string& environment,
                           const std::string& stage, int value) = 0;
  virtual void adEvent(AdEventKind kind, const std::string& location, const std::string& adId,
                       const std::string& provider) = 0;
  virtual void purchase(const std::string& store, const std::string& currency, float amount,
                        const std::string& item, const std::string& category) = 0;

  virtual void requestRemoteConfig(std::function<void()> onReady) = 0;
  virtual std::string remoteValue(const std::string& key, const std::string& fallback) const = 0;

  // Called once per frame with the real (unscaled) time since start.
  virtual void update(double realSeconds) = 0;
};

}  // namespace engine
