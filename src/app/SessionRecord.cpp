/*
 * Keeps one session's trace and log on disk through spdlog and reads such files back. Starting a
 * record deletes the previous files, gives the trace its own logger and hooks a log sink into
 * spdlog's default logger, which outlives this object, so ending the record must unhook it.
 * Reading joins both halves of a rotated file, and the stamp is recovered from the first joined
 * line.
 */
#include "app/SessionRecord.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <system_error>

#include <fmt/chrono.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/spdlog.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kStampWords = "session started ";

std::string utcStamp() {
  const auto now = std::chrono::system_clock::now();
  // Only the fraction of the second is kept here, as to_time_t carries whole seconds: 12.000345 s
  // gives 345, printed as 000345.
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
  return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:06}Z", fmt::gmtime(std::chrono::system_clock::to_time_t(now)), us);
}

void readLines(const fs::path& file, std::vector<std::string>& out) {
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) out.push_back(line);
}

}  // namespace

SessionRecord::~SessionRecord() { end(); }

fs::path SessionRecord::olderHalf(const fs::path& file) {
  fs::path p = file;
  // Must match the name spdlog's rotating sink gives its first rotated file, or begin() and
  // readKept() would miss it.
  return p.replace_filename(file.stem().string() + ".1" + file.extension().string());
}

bool SessionRecord::begin(const fs::path& dataDir, std::string& error) {
  end();
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  // The rotating sink appends to an existing file, and a stale older half would make readKept()
  // report a cut.
  for (const char* name : {kTraceFile, kLogFile}) {
    fs::remove(dataDir / name, ec);
    fs::remove(olderHalf(dataDir / name), ec);
  }
  try {
    auto traceSink = std::make_shared<spdlog::sinks::rotating_file_sink_st>((dataDir / kTraceFile).string(), kTraceBytes, 1);
    trace_ = std::make_shared<spdlog::logger>("session-trace", traceSink);
    trace_->set_pattern("%v");
    trace_->set_level(spdlog::level::info);
    trace_->flush_on(spdlog::level::info);  // a killed process keeps every line
    auto logSink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>((dataDir / kLogFile).string(), kLogBytes, 1);
    logSink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    logSink->set_level(spdlog::level::debug);
    stamp_ = utcStamp();
    // Written straight to the sink before the logger gets it, so no other line can come first;
    // stampOfLog() looks only there.
    logSink->log(spdlog::details::log_msg("", spdlog::level::info, kStampWords + stamp_));
    logSink->flush();
    // The file has every level; the console keeps showing what it showed.
    auto logger = spdlog::default_logger();
    // Sinks take on the logger's old threshold before it drops to debug: with the logger at info,
    // a trace-level sink rises to info.
    for (auto& s : logger->sinks()) s->set_level(std::max(s->level(), logger->level()));
    logger->set_level(spdlog::level::debug);
    logger->flush_on(spdlog::level::debug);
    logger->sinks().push_back(logSink);
    logSink_ = logSink;
  } catch (const spdlog::spdlog_ex& e) {
    trace_.reset();
    error = (dataDir / kTraceFile).string() + ": the session's trace and log cannot be kept (" + e.what() + "); a problem report will lack them";
    return false;
  }
  return true;
}

void SessionRecord::trace(const std::string& line) {
  if (trace_) trace_->info(line);
}

void SessionRecord::end() {
  if (logSink_) {
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), logSink_), sinks.end());
    logSink_.reset();
  }
  trace_.reset();
}

std::vector<std::string> SessionRecord::readKept(const fs::path& file, bool& cut) {
  std::vector<std::string> lines;
  std::error_code ec;
  cut = fs::exists(olderHalf(file), ec);
  if (cut) readLines(olderHalf(file), lines);
  readLines(file, lines);
  return lines;
}

std::string SessionRecord::stampOfLog(const fs::path& logFile) {
  bool cut = false;
  const auto lines = readKept(logFile, cut);
  // After a second rotation the stamped line is gone, and the result is empty.
  if (lines.empty()) return {};
  const auto at = lines.front().find(kStampWords);
  return at == std::string::npos ? std::string() : lines.front().substr(at + std::string(kStampWords).size());
}
