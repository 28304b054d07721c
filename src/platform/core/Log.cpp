#include "platform/core/Log.h"

#include <spdlog/spdlog.h>
#ifdef __ANDROID__
#include <spdlog/sinks/android_sink.h>
#endif

namespace engine {
namespace {
// The one sink of the running engine (part of the engine's state, installed by it).
std::function<bool(const std::string&)>& sink() {
  static std::function<bool(const std::string&)> s;
  return s;
}
// True when the trace printed the line, so the console has it already.
bool traced(const std::string& text) { return sink() && sink()(text); }
}  // namespace

void initLog(bool verbose) {
#ifdef __ANDROID__
  // Phones have no terminal: the lines go to logcat under the game's tag.
  if (!spdlog::get("pawruins")) spdlog::set_default_logger(spdlog::android_logger_mt("pawruins", "pawruins"));
#endif
  spdlog::set_level(verbose ? spdlog::level::debug : spdlog::level::info);
}

void setLogSink(std::function<bool(const std::string&)> s) { sink() = std::move(s); }

void logInfo(const std::string& text) {
  if (!traced(text)) spdlog::debug("{}", text);
}
void logWarning(const std::string& text) {
  if (!traced(text)) spdlog::warn("{}", text);
}
void logDebug(const std::string& text) { spdlog::debug("{}", text); }
void logError(const std::string& text) {
  if (!traced(text)) spdlog::error("{}", text);
}

}  // namespace engine
