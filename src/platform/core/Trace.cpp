/*
 * Formats an event as one line and passes it to the capture function, to stdout or to both;
 * without a clock the time reads 0.000.
 */
#include "platform/core/Trace.h"

#include <cstdio>

#include <fmt/format.h>

namespace engine {

bool Trace::emit(const std::string& kind, const std::string& details) {
  if (!enabled()) return false;
  const double t = clock_ ? clock_() : 0.0;
  std::string line = fmt::format("[t={:.3f}] {}", t, kind);
  if (!details.empty()) line += " " + details;
  if (capture_) capture_(line);
  if (enabled_) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
  }
  return enabled_;
}

}  // namespace engine
