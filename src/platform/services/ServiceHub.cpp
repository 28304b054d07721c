/*
 * Builds the ad and analytics clients, wires them to the engine and drives them. The constructor
 * settles the data folder first, since both the ad settings and the analytics database live there,
 * then makes the local clients and wraps each in its tracing decorator. Both clients take the
 * run's seed and ask the engine's device whether it is online. render passes the same real time to
 * both decorators, and the destructor takes everything down in reverse before removing a folder
 * the hub made itself.
 */
#include "platform/services/ServiceHub.h"

#include <random>
#include <string>
#include <system_error>

#include "platform/core/Log.h"

namespace engine {

namespace {

// The decorators write "ad request interstitial"; the trace adds the kind word itself.
std::function<void(const std::string&)> traceSink(Engine& engine, const char* kind) {
  // For kind "ad", the line "ad request interstitial" is emitted as "request interstitial". A line
  // without a space is compared whole, and leaves an empty payload if it equals the kind. The
  // lambda keeps the engine by reference and `kind` as a bare pointer, so both must outlive it.
  return [&engine, kind](const std::string& line) {
    const auto space = line.find(' ');
    const bool prefixed = line.compare(0, space, kind) == 0;
    engine.trace().emit(kind, prefixed ? (space == std::string::npos ? std::string() : line.substr(space + 1)) : line);
  };
}

std::filesystem::path makeTempFolder() {
  namespace fs = std::filesystem;
  std::random_device rd;
  std::error_code ec;
  for (int attempt = 0; attempt < 16; ++attempt) {
    const fs::path p = fs::temp_directory_path(ec) / ("pawruins-services-" + std::to_string(rd()));
    // create_directory returns false for a folder that already exists, so another run's folder is
    // never taken over; a new random number is tried instead, up to 16 times.
    if (fs::create_directory(p, ec)) return p;
  }
  return {};
}

}  // namespace

ServiceHub::ServiceHub(Engine& engine, std::filesystem::path dataDir) : engine_(engine), dataDir_(std::move(dataDir)) {
  if (dataDir_.empty()) {
    dataDir_ = makeTempFolder();
    // Marks the folder for deletion at shutdown; a folder given by the caller is never marked, so
    // its data stays.
    ownsDataDir_ = !dataDir_.empty();
    if (!ownsDataDir_) logWarning("ServiceHub: no temporary folder for the analytics queue; events stay in memory");
  }
  std::string error;
  LocalAdSettings settings;
  if (!dataDir_.empty()) settings = LocalAdClient::loadAdSettings(dataDir_ / "ads.json", error);
  if (!error.empty()) logWarning("ServiceHub: " + error + " (using the default ad settings)");
  const auto seed = engine.options().seed;
  localAds_ = std::make_unique<LocalAdClient>(settings, seed, [&engine] { return engine.device().online(); });
  localAnalytics_ = std::make_unique<LocalAnalyticsClient>(dataDir_, LocalAnalyticsClient::sessionIdFromSeed(seed),
                                                           LocalAnalyticsSettings{}, [&engine] { return engine.device().online(); });
  adTrace_ = std::make_unique<TracingAdClient>(*localAds_, traceSink(engine, "ad"));
  analyticsTrace_ = std::make_unique<TracingAnalyticsClient>(*localAnalytics_, traceSink(engine, "analytics"));
}

// The resets are explicit because members are otherwise destroyed after this body, when remove_all
// would already have run.
ServiceHub::~ServiceHub() {
  analyticsTrace_.reset();
  adTrace_.reset();
  localAnalytics_.reset();  // closes analytics.db before its folder goes
  localAds_.reset();
  if (ownsDataDir_) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}

ServiceHub& ServiceHub::install(Engine& engine, std::filesystem::path dataDir) {
  // An existing hub wins and the dataDir passed here is ignored, so install with the real folder
  // must come before the first call to of.
  if (auto* existing = engine.system<ServiceHub>()) return *existing;
  return *engine.addSystem(std::make_unique<ServiceHub>(engine, std::move(dataDir)));
}

ServiceHub& ServiceHub::of(Engine& engine) { return install(engine, {}); }

void ServiceHub::render() {
  const double now = engine_.time().realTime();
  adTrace_->update(now);
  analyticsTrace_->update(now);
}

}  // namespace engine
