#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace spdlog {
class logger;
namespace sinks {
class sink;
}
}  // namespace spdlog

// The last session's trace and log, kept in the data folder beside its journal so a problem
// report can hold them. Each file is bounded: past its size it becomes the older half
// (session.1.trace, session.1.log) and a new one starts, so at most twice the size is kept.
class SessionRecord {
 public:
  static constexpr const char* kTraceFile = "session.trace";
  static constexpr const char* kLogFile = "session.log";
  static constexpr std::size_t kTraceBytes = std::size_t(4) << 20;
  static constexpr std::size_t kLogBytes = std::size_t(1) << 20;

  SessionRecord() = default;
  ~SessionRecord();
  SessionRecord(const SessionRecord&) = delete;
  SessionRecord& operator=(const SessionRecord&) = delete;

  // Replaces the last session's files with new ones. The log's first line, and the journal's
  // `# started` line, carry `stamp()`, so a report never pairs one session's journal with
  // another's trace. False, with `error`, when the folder cannot be written (the game plays on).
  bool begin(const std::filesystem::path& dataDir, std::string& error);
  const std::string& stamp() const { return stamp_; }
  // One trace line, as the trace printed it.
  void trace(const std::string& line);

  // A kept file's lines, its older half first; `cut` when that half exists (older lines may
  // have gone). Empty when neither file exists.
  static std::vector<std::string> readKept(const std::filesystem::path& file, bool& cut);
  // The older half's name: session.trace -> session.1.trace.
  static std::filesystem::path olderHalf(const std::filesystem::path& file);
  // The stamp in a log's first line, or empty.
  static std::string stampOfLog(const std::filesystem::path& logFile);

 private:
  void end();

  std::string stamp_;
  std::shared_ptr<spdlog::logger> trace_;
  std::shared_ptr<spdlog::sinks::sink> logSink_;
};
