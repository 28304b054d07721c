/*
 * Records analytics events in memory and lets update do the timed and disk work. The reporting
 * methods go through record, which stamps an event and queues it; update moves the clock, writes
 * the queue to the database, then completes a due initialisation and due remote config requests.
 * Nothing finishes between updates, so the owner must keep calling update with a growing time.
 * now_, set there, is the shared clock for event times, due times and retry times. Losing the
 * network cancels pending initialisation and requests but leaves the queue alone.
 */
#include "platform/services/LocalAnalyticsClient.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"

namespace engine {
namespace {
// Tolerance in seconds for comparing summed times. A request made at 0.1 with a latency of 0.2 is
// due at 0.30000000000000004, which an update at 0.3 would miss without it.
constexpr double kTimeSlack = 1e-9;
}  // namespace

LocalAnalyticsClient::LocalAnalyticsClient(std::filesystem::path dataDir, std::string sessionId,
                                           LocalAnalyticsSettings settings, Reachable reachable)
    : dataDir_(std::move(dataDir)),
      sessionId_(std::move(sessionId)),
      settings_(settings),
      reachable_(std::move(reachable)) {}

// Pads to 16 hex digits, so ids have one length: seed 255 gives "s00000000000000ff".
std::string LocalAnalyticsClient::sessionIdFromSeed(std::uint64_t seed) {
  return fmt::format("s{:016x}", seed);
}

// Sets a due time that update later acts on. Calls while initialised or already waiting do
// nothing, so repeated calls do not push the due time back.
void LocalAnalyticsClient::initialise() {
  if (initialised_ || initDue_ || !online()) return;  // offline: the caller asks again later
  initDue_ = now_ + settings_.initLatency;
}

// The time is that of the latest update, so events reported between two updates share one
// timestamp and their queue order tells them apart.
void LocalAnalyticsClient::record(std::string kind, std::string name, EventParams fields) {
  if (replaying_) return;
  queue_.push_back(AnalyticsEvent{now_, sessionId_, std::move(kind), std::move(name),
                                  std::move(fields)});
}

void LocalAnalyticsClient::customEvent(const std::string& name) { record("custom", name, {}); }

void LocalAnalyticsClient::customEvent(const std::string& name, const EventParams& params) {
  record("custom", name, params);
}

void LocalAnalyticsClient::progression(ProgressionStatus status, const std::string& environment,
                                       const std::string& stage) {
  record("progression", std::string(progressionStatusName(status)),
         {{"environment", environment}, {"stage", stage}});
}

void LocalAnalyticsClient::progression(ProgressionStatus status, const std::string& environment,
                                       const std::string& stage, int value) {
  record("progression", std::string(progressionStatusName(status)),
         {{"environment", environment}, {"stage", stage}, {"value", std::to_string(value)}});
}

void LocalAnalyticsClient::adEvent(AdEventKind kind, const std::string& location,
                                   const std::string& adId, const std::string& provider) {
  record("ad", std::string(adEventKindName(kind)),
         {{"location", location}, {"adId", adId}, {"provider", provider}});
}

void LocalAnalyticsClient::purchase(const std::string& store, const std::string& currency,
                                    float amount, const std::string& item,
                                    const std::string& category) {
  // The item becomes the event's name, and the rest go into the fields as text. The amount is
  // formatted as the shortest text that reads back to the same float, so 0.99f is stored as
  // "0.99".
  record("purchase", item,
         {{"store", store}, {"currency", currency}, {"amount", fmt::format("{}", amount)},
          {"category", category}});
}

// All or nothing: one value that is not a string discards the whole file, so the game never runs
// on half a configuration. A missing file is normal and gives an empty map without a warning.
LocalAnalyticsClient::RemoteValues LocalAnalyticsClient::readRemoteConfig() const {
  const std::filesystem::path file = dataDir_ / kRemoteConfigFile;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return {};
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // The last argument turns exceptions off, so bad text comes back as a discarded value. A file
  // that could not be opened yields empty text and ends in the same warning.
  const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    logWarning(fmt::format("{}: expected a JSON object of key to string; using no remote values",
                           file.string()));
    return {};
  }
  RemoteValues values;
  for (const auto& [key, value] : root.items()) {
    if (!value.is_string()) {
      logWarning(fmt::format("{}: /{}: expected a string, found {}; using no remote values",
                             file.string(), key, value.type_name()));
      return {};
    }
    values[key] = value.get<std::string>();
  }
  return values;
}

// When offline, onReady is dropped without being called, so a caller must not depend on it to make
// progress.
void LocalAnalyticsClient::requestRemoteConfig(std::function<void()> onReady) {
  if (!online()) {
    logInfo("analytics: no internet; the remote values were not fetched");
    return;
  }
  // Read now, as a real request would fetch now; the values take effect with the callback.
  remoteRequests_.push_back(
      RemoteRequest{now_ + settings_.remoteConfigLatency, readRemoteConfig(), std::move(onReady)});
}

std::string LocalAnalyticsClient::remoteValue(const std::string& key,
                                              const std::string& fallback) const {
  auto it = remoteValues_.find(key);
  return it != remoteValues_.end() ? it->second : fallback;
}

// Opens the database on first need, which is the first update with a queued event. After a failed
// open, no new open is tried before retryAt_.
bool LocalAnalyticsClient::ensureDatabase() {
  if (db_) return true;
  if (now_ + kTimeSlack < retryAt_) return false;
  std::string note;
  std::string error;
  db_ = AnalyticsDatabase::openForWriting(dataDir_ / kDatabaseFile, note, error);
  if (!note.empty()) logWarning("analytics: " + note);
  if (!db_) waitToRetry(error);
  return db_.has_value();
}

// The disk is full, the folder read-only, or a damaged file will not move: trying again every
// frame would cost every frame, so the tries spread out, and the trouble is said once.
void LocalAnalyticsClient::waitToRetry(const std::string& error) {
  if (!writeFailing_) {
    logError(fmt::format("analytics: {}; events stay queued in memory and saving is retried", error));
  }
  writeFailing_ = true;
  // Starting from 0, successive failures give 1, 2, 4, 8 and 16 seconds, then 30, as 32 is
  // clamped. The lower limit is what gets the doubling away from 0.
  retryDelay_ = std::clamp(retryDelay_ * 2, kFirstRetrySeconds, kLongestRetrySeconds);
  retryAt_ = now_ + retryDelay_;
}

void LocalAnalyticsClient::update(double realSeconds) {
  // The clock never runs backwards, even if the caller passes an earlier time, so due times stay
  // reachable.
  now_ = std::max(now_, realSeconds);

  if (!queue_.empty() && ensureDatabase()) {
    std::string error;
    // Starts as Damaged, so a failed append that leaves it unset takes the reopening branch.
    AnalyticsDatabase::Failure failure = AnalyticsDatabase::Failure::Damaged;
    if (db_->append(queue_, error, &failure)) {
      if (writeFailing_) logInfo(fmt::format("analytics: saving works again; wrote {} queued events", queue_.size()));
      // Cleared after a successful append, never before, so a failure loses no events. Zeroing the
      // delay makes the next run of failures start at one second again.
      queue_.clear();
      writeFailing_ = false;
      retryDelay_ = 0;
    } else if (failure == AnalyticsDatabase::Failure::Unavailable) {
      // A full disk: the file is fine and keeps its handle; the events wait.
      waitToRetry(fmt::format("{}: {}", (dataDir_ / kDatabaseFile).string(), error));
    } else {
      // Possibly damaged under us: drop the handle so the next update reopens, which moves a
      // damaged file aside. The events stay queued.
      if (!writeFailing_)
        logWarning(fmt::format("analytics: {}: {}", (dataDir_ / kDatabaseFile).string(), error));
      writeFailing_ = true;
      db_.reset();
    }
  }
  // Checked after the write attempt, so a long queue that was just saved loses nothing. With 10003
  // events left, the first 3 go.
  if (queue_.size() > kMaxQueued) {
    // Memory is not a store: past this, the oldest events go.
    logWarning(fmt::format("analytics: dropped {} events that could not be written",
                           queue_.size() - kMaxQueued));
    queue_.erase(queue_.begin(), queue_.end() - static_cast<std::ptrdiff_t>(kMaxQueued));
  }

  // The network went while waiting: the handshake and the fetches under way are lost.
  if (!online()) {
    initDue_.reset();
    if (!remoteRequests_.empty()) logInfo("analytics: no internet; the remote values under way were lost");
    remoteRequests_.clear();
  }
  if (initDue_ && *initDue_ <= now_ + kTimeSlack) {
    initDue_.reset();
    initialised_ = true;
  }

  // Take out the due requests before calling back: a callback may request again.
  std::vector<RemoteRequest> due;
  for (auto it = remoteRequests_.begin(); it != remoteRequests_.end();) {
    if (it->due <= now_ + kTimeSlack) {
      due.push_back(std::move(*it));
      it = remoteRequests_.erase(it);
    } else {
      ++it;
    }
  }
  for (RemoteRequest& request : due) {
    // Replaces the whole map, so a key absent from the newer file goes back to its fallback. This
    // happens before the callback, which can therefore read the new values; if several requests
    // are due, the last one made wins.
    remoteValues_ = std::move(request.values);
    if (request.onReady) request.onReady();
  }
}

}  // namespace engine
