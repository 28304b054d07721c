#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/DeviceModel.h"
#include "platform/prefs/PrefEntry.h"

// One file that tells what happened in the last session: its journal (a replay of every input,
// with the seed and the saved values it started from), its trace and log, the saved values now,
// the device model and the game's version. Every line outside the journal is a `#` comment, so
// the report is itself a replay of the session's inputs; `--replay` also sets the rest again.
//
//   # pawruins problem report 1
//   # (what it holds and what it leaves out)
//   # version 0.1.0
//   # seed 1
//   # device screen 1280x720 reachability online insets 0 0 0 0
//   # session time 12.5
//   # section journal 40        (then the journal's lines as they are)
//   # section trace 120 cut     (each line "# " + the trace's; "cut": it lacks the session's
//                               first lines, dropped for room or before a resume)
//   # section log 3
//   # section prefs 12          (# KEY int|float VALUE)
//   # section file ads.json 5   (a settings file of the data folder, line by line)
//   # end of report
struct ProblemReport {
  static constexpr const char* kFirstLine = "# pawruins problem report 1";
  static constexpr const char* kLastLine = "# end of report";
  // The data folder's settings files that shape a session (ad fills, remote values).
  static constexpr const char* kSettingsFiles[] = {"ads.json", "remote_config.json"};

  struct Section {
    std::vector<std::string> lines;
    bool cut = false;
  };

  std::string version;
  std::string seed;
  DeviceModel device;
  double sessionTime = 0;  // the real time the session had reached
  Section journal;         // empty when the session kept none (the window records no input yet)
  Section trace, log, prefs;
  std::vector<std::pair<std::string, Section>> files;
  // Where read() found them, for messages: the line of the version and the journal's first.
  int versionLine = 0;
  int journalLine = 0;

  // What a live session adds: the device as it is now and the time it got to.
  struct Live {
    DeviceModel device;
    double time = 0;
  };
  // The last session of `dataDir`, with `prefsNow` giving the saved values now (asked only when
  // there is a session). Words in `hidden`
  // (the ad and analytics ids), the data folder's path and the home folder's are replaced.
  // False, with `error`, when the folder holds no session.
  static bool gather(const std::filesystem::path& dataDir, const std::function<std::vector<engine::PrefEntry>()>& prefsNow, const std::optional<Live>& live,
                     const std::vector<std::string>& hidden, ProblemReport& out, std::string& error);
  bool write(const std::filesystem::path& file, std::string& error) const;
  // False, with the file, line and what was wrong, for a report cut short or of another format.
  static bool read(const std::filesystem::path& file, ProblemReport& out, std::string& error);
  // True when the file's first line is a report's (else it is read as a plain replay).
  static bool looksLikeOne(const std::filesystem::path& file);

  // A name in the data folder for a report written now: report-YYYYMMDD-HHMMSS.txt (UTC).
  static std::filesystem::path newPathIn(const std::filesystem::path& dataDir);
  // The ids that stay out of a report: every text of the services settings whose key ends in
  // "ID" (the ad units).
  static std::vector<std::string> privateWords(const std::filesystem::path& servicesSettings);
};
