#pragma once
#include <functional>
#include <string>

namespace engine {

// The engine's diagnostic log. Lines go to spdlog and, when a trace is on, to the trace.
void logInfo(const std::string& text);
void logWarning(const std::string& text);
void logError(const std::string& text);
// For what depends on the machine rather than the game (timings): spdlog at debug level only,
// never the trace, so a run's trace is the same on any machine under any load.
void logDebug(const std::string& text);

// Starts the process's log: stderr on the desktop, logcat on Android. Verbose shows the
// debug lines (logInfo) too.
void initLog(bool verbose);

// The engine installs a sink so log lines also reach its trace (as `log TEXT`). The sink says
// whether it printed the line: a line printed in the trace is not printed again.
void setLogSink(std::function<bool(const std::string&)> sink);

}  // namespace engine
