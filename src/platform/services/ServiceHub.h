#pragma once
#include <filesystem>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/services/AdClient.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/LocalAdClient.h"
#include "platform/services/LocalAnalyticsClient.h"
#include "platform/services/TracingAdClient.h"
#include "platform/services/TracingAnalyticsClient.h"

namespace engine {

// The engine system that owns the ad and analytics clients the game talks to: the local
// clients, each behind its tracing decorator (whose lines go to the engine's trace), both
// advanced once per frame with the real time since start.
class ServiceHub : public EngineSystem {
 public:
  // `dataDir` holds ads.json, analytics.db and remote_config.json; empty: a fresh temporary
  // folder, removed with the hub (tests, runs without a data folder).
  ServiceHub(Engine& engine, std::filesystem::path dataDir);
  ~ServiceHub() override;

  // Installs the hub once; a second call returns the one already there.
  static ServiceHub& install(Engine& engine, std::filesystem::path dataDir);
  // The installed hub, or one on a temporary folder installed now.
  static ServiceHub& of(Engine& engine);

  AdClient& ads() { return *adTrace_; }
  AnalyticsClient& analytics() { return *analyticsTrace_; }
  // The local clients themselves, for replay actions and tests (fill rates, failures).
  LocalAdClient& localAds() { return *localAds_; }
  LocalAnalyticsClient& localAnalytics() { return *localAnalytics_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  void render() override;

 private:
  Engine& engine_;
  std::filesystem::path dataDir_;
  bool ownsDataDir_ = false;
  // Declared inner first: the decorators hold references to them and go first.
  std::unique_ptr<LocalAdClient> localAds_;
  std::unique_ptr<LocalAnalyticsClient> localAnalytics_;
  std::unique_ptr<TracingAdClient> adTrace_;
  std::unique_ptr<TracingAnalyticsClient> analyticsTrace_;
};

}  // namespace engine
