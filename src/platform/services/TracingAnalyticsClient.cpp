/*
 * Each report is written to the sink as one text line and then passed on with its arguments
 * unchanged, so a line appears before anything the wrapped client does in response. Start-up is
 * the exception: it is forwarded first, because only the change in the wrapped client's state
 * shows whether a handshake began. The remote-config answer is traced on its way back through a
 * wrapped callback.
 */
#include "platform/services/TracingAnalyticsClient.h"

#include <fmt/format.h>

namespace engine {

TracingAnalyticsClient::TracingAnalyticsClient(AnalyticsClient& inner,
                                               std::function<void(const std::string&)> sink)
    : inner_(inner), sink_(std::move(sink)) {}

void TracingAnalyticsClient::initialise() {
  // Read before forwarding; afterwards a fresh handshake and one already under way would look the
  // same.
  const bool idle = !inner_.isInitialised() && !inner_.isInitialising();
  inner_.initialise();
  // Both states count, since a client may finish initialising inside the call. If neither holds,
  // nothing started and no line is written.
  if (idle && (inner_.isInitialised() || inner_.isInitialising())) write("analytics init");
}

void TracingAnalyticsClient::customEvent(const std::string& name) {
  write("analytics custom " + name);
  inner_.customEvent(name);
}

void TracingAnalyticsClient::customEvent(const std::string& name, const EventParams& params) {
  std::string line = "analytics custom " + name;
  for (const auto& [key, value] : params) line += fmt::format(" {}={}", key, value);
  write(line);
  inner_.customEvent(name, params);
}

void TracingAnalyticsClient::progression(ProgressionStatus status, const std::string& environment,
                                         const std::string& stage) {
  write(fmt::format("analytics progression {} {} {}", progressionStatusName(status), environment,
                    stage));
  inner_.progression(status, environment, stage);
}

void TracingAnalyticsClient::progression(ProgressionStatus status, const std::string& environment,
                                         const std::string& stage, int value) {
  write(fmt::format("analytics progression {} {} {} {}", progressionStatusName(status),
                    environment, stage, value));
  inner_.progression(status, environment, stage, value);
}

void TracingAnalyticsClient::adEvent(AdEventKind kind, const std::string& location,
                                     const std::string& adId, const std::string& provider) {
  write(fmt::format("analytics ad {} {} {} {}", adEventKindName(kind), location, adId, provider));
  inner_.adEvent(kind, location, adId, provider);
}

void TracingAnalyticsClient::purchase(const std::string& store, const std::string& currency,
                                      float amount, const std::string& item,
                                      const std::string& category) {
  // Shortest text that reads back as the same float: 0.99f is written 0.99.
  write(fmt::format("analytics purchase {} {} {} {} {}", store, currency, amount, item, category));
  inner_.purchase(store, currency, amount, item, category);
}

void TracingAnalyticsClient::requestRemoteConfig(std::function<void()> onReady) {
  write("analytics remote-config request");
  // The wrapper captures this, so the tracer must outlive a pending request. The ready line comes
  // before the game's callback, and an empty onReady is still traced.
  inner_.requestRemoteConfig([this, onReady = std::move(onReady)] {
    write("analytics remote-config ready");
    if (onReady) onReady();
  });
}

}  // namespace engine
