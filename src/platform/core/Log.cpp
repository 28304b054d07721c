#include "platform/core/Log.h"

#include <spdlog/spdlog.h>

namespace engine {
namespace {
// The one sink of the running engine (part of the engine's state, installed by it).
std::function<void(const std::string&)>& sink() {
  static std::function<void(const std::string&)> s;
  return s;
}
}  // namespace

void setLogSink(std::function<void(const std::string&)> s) { sink() = std::move(s); }

void logInfo(const std::string& text) {
  if (sink()) sink()(text);
  spdlog::debug("{}", text);
}
void logWarning(const std::string& text) {
  if (sink()) sink()(text);
  spdlog::warn("{}", text);
}
void logDebug(const std::string& text) { spdlog::debug("{}", text); }
void logError(const std::string& text) {
  if (sink()) sink()(text);
  spdlog::error("{}", text);
}

}  // namespace engine
