/*
 * Turns a problem report back into a run and judges the outcome by its trace. The report is read
 * and its version checked, the journal's header lines become run options, and a scratch folder is
 * filled with the starting saves before `run` is called on it. While the run plays, a capture hook
 * collects the trace lines worth comparing. Afterwards a headless run's lines are matched one by
 * one against the report's, and the first mismatch decides the exit code.
 */
#include "app/ReportReplay.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "app/ProblemReport.h"
#include "app/SessionJournal.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace fs = std::filesystem;

namespace {

bool startsWith(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }

// The trace lines a session is checked by: what it loaded, saved and reported.
bool compared(const std::string& line) {
  // The kind is looked for right after the time stamp: in `[t=1.500] pref coins` the `] ` is at 8,
  // so the comparison starts at 10. The trailing space in each kind keeps longer words from
  // matching.
  const auto close = line.find("] ");
  if (!startsWith(line, "[t=") || close == std::string::npos) return false;
  for (const char* kind : {"scene ", "pref ", "analytics "})
    if (line.compare(close + 2, std::string(kind).size(), kind) == 0) return true;
  return false;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search goes on after the inserted text, so a replacement that contains `from` cannot loop
  // forever. An empty `from` would match everywhere and is left alone.
  for (auto at = text.find(from); !from.empty() && at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
  return text;
}

// The journal's header, as the run that wrote it was started.
struct JournalStart {
  RunOptions run;
  std::optional<DeviceModel> device;
  std::vector<std::string> prefs;  // "KEY int|float VALUE"
};

// Reads the `# KEY VALUE` lines at the top of the journal and stops at the first line of another
// form. For `# seed 42` the second space is at 6, giving key `seed` and value `42`; `# bare` has
// no second space and gets an empty value. Keys not listed here are passed over. `n` follows the
// line in the report file, for the messages.
bool readStart(const ProblemReport& r, const fs::path& file, int firstLine, JournalStart& s, std::string& error) {
  int n = firstLine;
  for (const auto& line : r.journal.lines) {
    if (!startsWith(line, "# ")) break;
    const auto space = line.find(' ', 2);
    const std::string key = line.substr(2, space == std::string::npos ? std::string::npos : space - 2);
    const std::string value = space == std::string::npos ? std::string() : line.substr(space + 1);
    auto bad = [&](const std::string& what) {
      error = file.string() + ":" + std::to_string(n) + ": " + what;
      return false;
    };
    // The caller checks the version that wrote the report; this one is the version that played the
    // session, which may differ.
    if (key == "version" && value != PAWRUINS_VERSION)
      return bad("the session was played by version " + value + ", this is " + PAWRUINS_VERSION + ": it would not play the same");
    if (key == "seed") {
      char* end = nullptr;
      const unsigned long long seed = std::strtoull(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || seed > 0xffffffffull) return bad("the seed is \"" + value + "\", not a number from 0 to 4294967295");
      s.run.seed = std::uint32_t(seed);
    }
    if (key == "fps") {
      // `atoi` gives 0 for text that is no number, so that is refused too. The caller divides by
      // this rate, so zero must not get through.
      s.run.fps = std::atoi(value.c_str());
      if (s.run.fps < 1 || s.run.fps > 1000) return bad("the frame rate is \"" + value + "\", not from 1 to 1000");
    }
    if (key == "scene") s.run.scene = value;
    if (key == "bare") s.run.bare = true;
    if (key == "autoplay") s.run.autoplay = value;
    if (key == "device") {
      std::string why;
      s.device = DeviceModel::parse(value, why);
      if (!s.device) return bad("the device: " + why);
    }
    if (key == "pref") s.prefs.push_back(value);
    ++n;
  }
  return true;
}

// The saved values the session started from, written where the replay keeps its saves.
bool seedPrefs(const fs::path& folder, const std::vector<std::string>& prefs, std::string& error) {
  auto store = engine::PrefsStore::open(folder, [](const std::string& line) { engine::logWarning(line); });
  for (const auto& p : prefs) {
    // In `coins int 12` the spaces are at 5 and 9, so the type is the three characters from 6 and
    // the value is everything from 10 on.
    const auto a = p.find(' '), b = p.find(' ', a + 1);
    if (a == std::string::npos || b == std::string::npos) return error = "a saved value \"" + p + "\" is not \"KEY int|float VALUE\"", false;
    const std::string key = p.substr(0, a), type = p.substr(a + 1, b - a - 1), value = p.substr(b + 1);
    if (type == "int") {
      store->setInt(key, std::atoi(value.c_str()));
    } else if (type == "float") {
      store->setFloat(key, std::strtof(value.c_str(), nullptr));
    } else {
      return error = "a saved value \"" + p + "\" is neither int nor float", false;
    }
  }
  store->commit();
  // Checked after the commit, because a run started from missing saves would differ from the
  // session for no visible reason. The store is closed on return, before the run opens the same
  // folder.
  if (store->hasUnsavedChanges() || !store->isPersistent()) return error = "the saved values cannot be written to " + folder.string(), false;
  return true;
}

}  // namespace

int runReportReplay(const RunOptions& options, const std::function<int(const RunOptions&)>& run) {
  const fs::path file = options.replayFile;
  ProblemReport report;
  std::string error;
  if (!ProblemReport::read(file, report, error)) {
    std::fprintf(stderr, "pawruins: %s\n", error.c_str());
    return 2;
  }
  if (report.journal.lines.empty()) {
    std::fprintf(stderr, "pawruins: %s: the report holds no journal (its session ran where no input is recorded yet): nothing to replay\n",
                 file.string().c_str());
    return 2;
  }
  if (report.version != PAWRUINS_VERSION) {
    std::fprintf(stderr, "pawruins: %s:%d: the report was written by version %s, this is %s: its session would not play the same\n",
                 file.string().c_str(), report.versionLine, report.version.c_str(), PAWRUINS_VERSION);
    return 2;
  }
  JournalStart start;
  // The caller's options are the base, and the header replaces only those it names.
  start.run = options;
  if (!readStart(report, file, report.journalLine, start, error)) {
    std::fprintf(stderr, "pawruins: %s\n", error.c_str());
    return 2;
  }
  RunOptions& o = start.run;
  if (start.device) o.device = *start.device;
  // `createGameEngine` applies `offline` after the device, so leaving it set would override the
  // reachability of the session's device.
  o.offline = false;
  // Up to the moment the report was written, and the frame it was written in.
  if (!options.runFor) o.runFor = report.sessionTime + 1.0 / o.fps;

  const fs::path tmp = fs::temp_directory_path() / "pawruins-replay-XXXXXX";
  std::string pattern = tmp.string();
  // `mkdtemp` replaces the X's in `pattern` itself, so the folder's real name is known only after
  // the call.
  if (!::mkdtemp(pattern.data())) {
    std::fprintf(stderr, "pawruins: no scratch folder for the replay's saved values under %s\n", tmp.parent_path().string().c_str());
    return 1;
  }
  const fs::path scratch = pattern;
  // Removes the folder on every return from here on. The error code keeps a failed removal from
  // throwing out of a destructor.
  struct Cleanup {
    fs::path dir;
    ~Cleanup() {
      std::error_code ec;
      fs::remove_all(dir, ec);
    }
  } cleanup{scratch};
  if (!seedPrefs(scratch, start.prefs, error)) {
    std::fprintf(stderr, "pawruins: %s\n", error.c_str());
    return 2;
  }
  // Put in place before the run starts, so that it finds these files in its data folder from the
  // first frame.
  for (const auto& [name, section] : report.files) {
    std::FILE* f = std::fopen((scratch / name).string().c_str(), "wb");
    for (const auto& line : section.lines)
      if (f) std::fprintf(f, "%s\n", line.c_str());
    if (f) std::fclose(f);
  }
  o.dataDir = scratch;

  // The report hides the ids, so the replay's lines are read the same way.
  const auto hidden = ProblemReport::privateWords((o.assetDir.empty() ? defaultAssetDir() : o.assetDir) / "config" / "services.json");
  std::vector<std::string> played;
  const auto outer = options.traceCapture;
  // An outer capture gets the line first and unaltered; only the copy kept for comparison has its
  // private words replaced. The references stay good because `run` returns before these locals go.
  o.traceCapture = [&](const std::string& line) {
    if (outer) outer(line);
    if (!compared(line)) return;
    std::string seen = line;
    for (const auto& word : hidden) seen = replaceAll(seen, word, "<id>");
    played.push_back(seen);
  };
  std::printf("pawruins: replaying the report %s (seed %u, from %s) in a scratch data folder\n", file.string().c_str(), o.seed,
              o.scene.empty() ? "the first scene" : o.scene.c_str());
  const int code = run(o);
  // A run that failed by itself keeps its own code, and its trace is not judged.
  if (code != 0) return code;
  if (!o.headless) {
    // The window steps at the time its frames took, so its trace times are its own.
    std::printf("pawruins: played in the window; --headless plays it at the session's own frame times and checks its trace against the report's\n");
    return 0;
  }

  std::vector<std::string> expected;
  for (const auto& line : report.trace.lines)
    if (compared(line)) expected.push_back(line);
  // A trace that lost its first lines is matched from where it starts.
  std::size_t from = 0;
  // With `cut` set, the lines played before the report's first kept line are skipped: if that line
  // is the fourth played, `from` is 3.
  if (report.trace.cut && !expected.empty())
    while (from < played.size() && played[from] != expected.front()) ++from;
  // Whole lines are compared, time stamp included, so the same event one frame late counts as a
  // difference. A replay that ended early differs at the first line it did not reach.
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const std::string got = from + k < played.size() ? played[from + k] : std::string("(nothing: the replay ended)");
    if (got != expected[k]) {
      std::fprintf(stderr, "pawruins: the replay differs from the report at its %zu. scene, pref or analytics line: the report has \"%s\", the replay \"%s\"\n",
                   k + 1, expected[k].c_str(), got.c_str());
      return 3;
    }
  }
  // Past the report's lines the replay may go on only in the frame the report was written in.
  const std::size_t beyond = from + expected.size();
  // The `+ 3` steps over `[t=`, which `compared` has made sure of. The thousandth of a second
  // allows for rounding: with a report at 12.5 s, an extra line at 12.500 passes and one at 12.483
  // returns 3.
  if (beyond < played.size() && std::strtod(played[beyond].c_str() + 3, nullptr) < report.sessionTime - 0.001) {
    std::fprintf(stderr, "pawruins: the replay has a scene, pref or analytics line the report lacks, before the report's end at %.3f s: \"%s\"\n",
                 report.sessionTime, played[beyond].c_str());
    return 3;
  }
  std::printf("pawruins: the session played the same: its %zu scene, pref and analytics lines came again, in order and at the same times\n",
              expected.size());
  return 0;
}
