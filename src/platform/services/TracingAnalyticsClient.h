#pragma once
#include <functional>
#include <string>

#include "platform/services/AnalyticsClient.h"

namespace engine {

// Forwards every call to another analytics client and writes one trace line per report:
// `analytics KIND NAME FIELDS`, for example `analytics custom Level Number=5 Status=Completed`,
// `analytics progression Completed Level 5` or `analytics remote-config ready`. `analytics init`
// is written when a call starts a handshake, not for the calls that find one under way, done or
// impossible (offline).
class TracingAnalyticsClient final : public AnalyticsClient {
 public:
  TracingAnalyticsClient(AnalyticsClient& inner, std::function<void(const std::string&)> sink);
  // Wrapped callbacks point at this tracer.
  TracingAnalyticsClient(const TracingAnalyticsClient&) = delete;
  TracingAnalyticsClient& operator=(const TracingAnalyticsClient&) = delete;

  void initialise() override;
  bool isInitialised() const override { return inner_.isInitialised(); }
  bool isInitialising() const override { return inner_.isInitialising(); }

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
  std::string remoteValue(const std::string& key, const std::string& fallback) const override {
    return inner_.remoteValue(key, fallback);
  }

  void update(double realSeconds) override { inner_.update(realSeconds); }

 private:
  void write(const std::string& line) const {
    if (sink_) sink_(line);
  }

  AnalyticsClient& inner_;
  std::function<void(const std::string&)> sink_;
};

}  // namespace engine
