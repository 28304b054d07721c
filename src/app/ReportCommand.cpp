/*
 * Gathers first and writes second, so a failed gather never reaches the write. Both steps leave
 * their reason in `error`, which goes to `err`, while the one-line summary goes to `out`.
 */
#include "app/ReportCommand.h"

#include "app/ProblemReport.h"
#include "platform/prefs/PrefsStore.h"

int runReportCommand(const std::filesystem::path& dataDir, const std::filesystem::path& assetDir, const std::string& file,
                     std::ostream& out, std::ostream& err) {
  ProblemReport report;
  std::string error;
  // The store is opened only when `gather` calls this, and its warnings go to `err`.
  auto prefsNow = [&] {
    auto store = engine::PrefsStore::open(dataDir, [&err](const std::string& line) { err << line << '\n'; });
    return store->list();
  };
  const auto hidden = ProblemReport::privateWords(assetDir / "config" / "services.json");
  // No engine runs here, so `nullopt` stands where the in-game reporter passes its live device and
  // clock.
  if (!ProblemReport::gather(dataDir, prefsNow, std::nullopt, hidden, report, error)) {
    err << "pawruins report: " << error << '\n';
    return 1;
  }
  const std::filesystem::path target = file.empty() ? ProblemReport::newPathIn(dataDir) : std::filesystem::path(file);
  if (!report.write(target, error)) {
    err << "pawruins report: " << error << '\n';
    return 1;
  }
  out << "pawruins report: wrote " << target.string() << " (" << report.journal.lines.size() << " journal lines, "
      << report.trace.lines.size() << " trace lines, " << report.log.lines.size() << " log lines, " << report.prefs.lines.size()
      << " saved values)";
  if (report.journal.lines.empty()) out << "; its session recorded no input, so it cannot be replayed";
  out << '\n';
  return 0;
}
