/*
 * Gathers the traces of the last session into one text file and reads such a file back. gather
 * fills a ProblemReport from the data folder, replacing ids and folder names in the trace, log and
 * settings files; write lays it out as header lines followed by counted sections, and read takes
 * the sections apart again by those counts. The journal is written as it is and other lines start
 * with "#", which lets a replay reader play the same file. write and read must therefore agree on
 * the header keys, the section names and the "# " prefix.
 */
#include "app/ProblemReport.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/SessionJournal.h"
#include "app/SessionRecord.h"

namespace fs = std::filesystem;

namespace {

// read passes over these lines because the word after "#" is none of its header keys. Rewrapping
// the text so that a line begins with "seed", "device", "version", "session" or "section" would
// make it read as a header.
constexpr const char* kHolds[] = {
    "# It holds the last session's journal (its seed, the saved values it started from and every",
    "# input), its trace and log, the saved values now, the device model (screen, reachability,",
    "# insets), the game's version and the seed. `pawruins --replay THIS-FILE` plays it again.",
    "# Nothing private: no ad or analytics ids (written <id>), no folder names of the computer",
    "# (the data folder is written <data folder>, the home folder ~).",
};
// A report line is read back as a replay line, which has a bound.
constexpr std::size_t kMaxLine = 2000;

bool startsWith(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  // The search goes on behind the inserted text, so a replacement that contains `from` cannot loop
  // for ever.
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
  return text;
}

std::vector<std::string> readLines(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The value of a header line `# KEY VALUE` of the journal, or empty.
std::string headerValue(const std::vector<std::string>& journal, const std::string& key) {
  const std::string prefix = "# " + key + " ";
  for (const auto& line : journal) {
    // The header is the unbroken run of "#" lines at the top; a comment further down cannot pass
    // for a header value.
    if (!startsWith(line, "#")) break;
    if (startsWith(line, prefix)) return line.substr(prefix.size());
  }
  return {};
}

// The real time the journal got to: its last input, mark or `# at` line.
double lastTimeOf(const std::vector<std::string>& journal) {
  double last = 0;
  for (const auto& line : journal) {
    double t = 0;
    if (!startsWith(line, "#")) {
      t = std::strtod(line.c_str(), nullptr);
    } else if (const auto at = line.find(" at "); at != std::string::npos && !startsWith(line, "# pref ")) {
      t = std::strtod(line.c_str() + at + 4, nullptr);
    }
    last = std::max(last, t);
  }
  return last;
}

// 17 significant digits bring the same double back when the report is read.
std::string seconds(double t) { return fmt::format("{:.17g}", t); }

}  // namespace

bool ProblemReport::gather(const fs::path& dataDir, const std::function<std::vector<engine::PrefEntry>()>& prefsNow, const std::optional<Live>& live,
                           const std::vector<std::string>& hidden, ProblemReport& out, std::string& error) {
  std::error_code ec;
  const fs::path journalFile = SessionJournal::pathIn(dataDir);
  const fs::path logFile = dataDir / SessionRecord::kLogFile;
  // Either file alone is enough for a report; only when both are missing is there no session.
  if (!fs::exists(journalFile, ec) && !fs::exists(logFile, ec)) {
    error = "no session to report in " + dataDir.string() + " (a session is recorded when the game runs with that data folder)";
    return false;
  }
  out = ProblemReport{};
  out.version = PAWRUINS_VERSION;
  auto journal = readLines(journalFile);
  // A journal of an earlier session than the trace's (a window run keeps none yet) stays out.
  const std::string stamp = SessionRecord::stampOfLog(logFile), started = headerValue(journal, "started");
  // The journal is taken when its first line is the known one and its start does not contradict
  // the log's stamp; a missing stamp on either side counts as agreement. A refused journal leaves
  // the section empty, so the seed below is empty as well and, without a live session, the device
  // keeps its defaults and the time is 0.
  if (!journal.empty() && journal.front() == SessionJournal::kFirstLine && (stamp.empty() || started.empty() || started == stamp))
    out.journal.lines = std::move(journal);
  out.seed = headerValue(out.journal.lines, "seed");
  std::string why;
  if (live) {
    out.device = live->device;
    out.sessionTime = live->time;
  } else {
    if (auto d = DeviceModel::parse(headerValue(out.journal.lines, "device"), why)) out.device = *d;
    out.sessionTime = lastTimeOf(out.journal.lines);
  }

  // The order matters, since each swap works on the result of the one before. The data folder
  // often lies inside the home folder: with "/home/u" replaced first, "/home/u/save/x" would
  // become "~/save/x" and the data folder would no longer match. Both its absolute form and the
  // form given by the caller are looked for.
  std::vector<std::pair<std::string, std::string>> swaps;
  for (const auto& word : hidden)
    if (!word.empty()) swaps.emplace_back(word, "<id>");
  swaps.emplace_back(fs::absolute(dataDir, ec).lexically_normal().string(), "<data folder>");
  swaps.emplace_back(dataDir.string(), "<data folder>");
  // A home of a single character, such as "/", is skipped, or every slash in the text would turn
  // into "~".
  if (const char* home = std::getenv("HOME"); home && std::string(home).size() > 1) swaps.emplace_back(home, "~");
  auto scrub = [&](std::vector<std::string> lines) {
    for (auto& line : lines) {
      for (const auto& [from, to] : swaps) line = replaceAll(line, from, to);
      // Cutting comes after the swaps, so a word that straddles the limit is replaced whole and
      // not left as a recognisable half. A cut line ends up 2003 bytes long with its dots.
      if (line.size() > kMaxLine) line = line.substr(0, kMaxLine) + "...";
    }
    return lines;
  };
  out.trace.lines = scrub(SessionRecord::readKept(dataDir / SessionRecord::kTraceFile, out.trace.cut));
  // A resumed session's trace begins at the resume: its journal still plays from the start.
  if (!out.trace.lines.empty() && !startsWith(out.trace.lines.front(), "[t=0.000] ")) out.trace.cut = true;
  out.log.lines = scrub(SessionRecord::readKept(logFile, out.log.cut));
  for (const auto& p : prefsNow())
    out.prefs.lines.push_back(p.key + (p.type == engine::PrefType::Int ? " int " : " float ") +
                              (p.type == engine::PrefType::Int ? std::to_string(p.intValue) : fmt::format("{:.9g}", double(p.floatValue))));
  for (const char* name : kSettingsFiles)
    if (fs::is_regular_file(dataDir / name, ec)) out.files.emplace_back(name, Section{scrub(readLines(dataDir / name)), false});
  return true;
}

bool ProblemReport::write(const fs::path& file, std::string& error) const {
  std::ostringstream o;
  o << kFirstLine << '\n';
  for (const char* line : kHolds) o << line << '\n';
  o << "# version " << version << '\n';
  o << "# seed " << (seed.empty() ? "unknown" : seed) << '\n';
  o << "# device " << device.text() << '\n';
  o << "# session time " << seconds(sessionTime) << '\n';
  auto section = [&](const std::string& name, const Section& s, bool asComments) {
    // The line count goes ahead of the content, so a content line that looks like a section header
    // or the last line of a report is still read as content.
    o << "# section " << name << ' ' << s.lines.size() << (s.cut ? " cut" : "") << '\n';
    for (const auto& line : s.lines) o << (asComments ? "# " : "") << line << '\n';
  };
  section("journal", journal, false);
  section("trace", trace, true);
  section("log", log, true);
  section("prefs", prefs, true);
  for (const auto& [name, s] : files) section("file " + name, s, true);
  o << kLastLine << '\n';

  // Written beside, then renamed: a report is whole or not there.
  fs::path part = file;
  part += ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << o.str();
    // Closing flushes the buffer, so a disk that fills up shows in the test below, before the
    // rename can replace an existing report.
    out.close();
    if (!out) {
      std::error_code ec;
      fs::remove(part, ec);
      error = "cannot write " + file.string() + " (" + std::string(std::strerror(errno)) + ")";
      return false;
    }
  }
  std::error_code ec;
  fs::rename(part, file, ec);
  if (ec) {
    fs::remove(part, ec);
    error = "cannot write " + file.string() + " (" + ec.message() + ")";
    return false;
  }
  return true;
}

bool ProblemReport::looksLikeOne(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string first;
  std::getline(in, first);
  // The format number is left out of the comparison on purpose: a report of another format is
  // still recognised here, and read can then name the mismatch instead of the file being taken for
  // a plain replay.
  return startsWith(first, "# pawruins problem report");
}

// Works line by line in two states: inside a section, the announced number of lines is stored
// unseen; between sections, each line must be a "#" header or the closing line. `out` is cleared
// at the start and may be partly filled when this returns false.
bool ProblemReport::read(const fs::path& file, ProblemReport& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return error = file.string() + ": cannot be read", false;
  out = ProblemReport{};
  const std::string where = file.string() + ":";
  auto fail = [&](int n, const std::string& what) {
    error = where + std::to_string(n) + ": " + what;
    return false;
  };
  std::string line;
  int n = 0;
  // Counts the attempt even when no line is left, so after the loop has run out of input `n` is
  // one too high.
  auto next = [&] { return ++n, bool(std::getline(in, line)); };
  if (!next() || line != kFirstLine)
    return fail(1, startsWith(line, "# pawruins problem report") ? "a problem report of another format (\"" + line + "\"); this game reads \"" + kFirstLine + "\""
                                                                  : "not a problem report (expected \"" + std::string(kFirstLine) + "\" first)");
  // The header: comments up to the first section.
  bool ended = false;
  Section* current = nullptr;
  std::string currentName;
  std::size_t expected = 0;
  bool asComments = false;
  int sectionLine = 0;
  while (next()) {
    if (current && current->lines.size() < expected) {
      if (asComments) {
        // A lone "#" stands for an empty line whose trailing space was lost, for example in an
        // editor.
        if (!startsWith(line, "# ") && line != "#")
          return fail(n, "line " + std::to_string(current->lines.size() + 1) + " of the " + currentName + " section does not begin with \"# \"");
        // "# abc" gives back "abc", while "# " and "#" give back an empty line.
        current->lines.push_back(line.size() > 2 ? line.substr(2) : std::string());
      } else {
        current->lines.push_back(line);
      }
      continue;
    }
    // The pointer is dropped before another section begins, because adding to `files` can move the
    // sections it points into.
    current = nullptr;
    if (line == kLastLine) {
      ended = true;
      break;
    }
    std::istringstream words(line);
    std::string hash, key;
    words >> hash >> key;
    if (hash != "#") return fail(n, "expected a \"# section NAME COUNT\" line or \"" + std::string(kLastLine) + "\", found \"" + line.substr(0, 80) + "\"");
    std::string value;
    std::getline(words >> std::ws, value);
    if (key == "version") out.version = value, out.versionLine = n;
    if (key == "seed") out.seed = value;
    // "# session time 12.5" splits into the key "session" and the value "time 12.5"; the number
    // starts five characters into the value.
    if (key == "session" && startsWith(value, "time ")) out.sessionTime = std::strtod(value.c_str() + 5, nullptr);
    if (key == "device") {
      std::string why;
      auto d = DeviceModel::parse(value, why);
      if (!d) return fail(n, "the device: " + why);
      out.device = *d;
    }
    // Keys that are not known are passed over, which is how the explanatory lines at the top get
    // through.
    if (key != "section") continue;
    std::istringstream parts(value);
    std::string name, count, cut;
    parts >> name;
    if (name == "file") {
      std::string fileName;
      parts >> fileName;
      bool known = false;
      for (const char* f : kSettingsFiles) known = known || fileName == f;
      // Only the settings files it names, never a path of its own choosing.
      if (!known) return fail(n, "a file section for \"" + fileName + "\"; a report carries only ads.json and remote_config.json");
      out.files.emplace_back(fileName, Section{});
      current = &out.files.back().second;
      name += " " + fileName;
    } else if (name == "journal") {
      current = &out.journal;
      out.journalLine = n + 1;
    } else if (name == "trace") {
      current = &out.trace;
    } else if (name == "log") {
      current = &out.log;
    } else if (name == "prefs") {
      current = &out.prefs;
    } else {
      return fail(n, "unknown section \"" + name + "\" (expected journal, trace, log, prefs or file NAME)");
    }
    parts >> count >> cut;
    char* end = nullptr;
    const long long c = std::strtoll(count.c_str(), &end, 10);
    // The whole word must be a count: "12x", "-1" and a missing word are all refused.
    if (count.empty() || *end != '\0' || c < 0) return fail(n, "the " + name + " section's line count is \"" + count + "\", not a number");
    expected = std::size_t(c);
    current->cut = cut == "cut";
    currentName = name;
    asComments = name != "journal";
    sectionLine = n;
  }
  // n is one past the last line now.
  if (current && current->lines.size() < expected)
    return fail(n - 1, "the report ends inside its " + currentName + " section (begun at line " + std::to_string(sectionLine) + "), after " +
                       std::to_string(current->lines.size()) + " of its " + std::to_string(expected) + " lines: it was cut short");
  if (!ended) return fail(n - 1, "the report ends without its last line \"" + std::string(kLastLine) + "\": it was cut short");
  // An empty journal section is allowed, as gather leaves it empty when no journal fits the
  // session.
  if (!out.journal.lines.empty() && out.journal.lines.front() != SessionJournal::kFirstLine)
    return fail(out.journalLine, std::string("its journal section does not begin with \"") + SessionJournal::kFirstLine + "\"");
  return true;
}

// Picks a free name without creating the file. If the plain name is taken, "-2", "-3" and so on
// are tried until one does not exist.
fs::path ProblemReport::newPathIn(const fs::path& dataDir) {
  const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  const std::string base = fmt::format("report-{:%Y%m%d-%H%M%S}", fmt::gmtime(now));
  fs::path p = dataDir / (base + ".txt");
  std::error_code ec;
  // Two reports in one second keep both.
  for (int k = 2; fs::exists(p, ec); ++k) p = dataDir / fmt::format("{}-{}.txt", base, k);
  return p;
}

std::vector<std::string> ProblemReport::privateWords(const fs::path& servicesSettings) {
  std::vector<std::string> words;
  std::ifstream in(servicesSettings, std::ios::binary);
  // Parsing without exceptions turns a missing or broken file into a value that is not an object,
  // so the result is then an empty list.
  const auto json = nlohmann::json::parse(in, nullptr, false);
  if (!json.is_object()) return words;
  for (const auto& [key, value] : json.items()) {
    // The size test comes first because the subtraction would wrap for a key of one letter. The
    // match is case-sensitive: "bannerID" counts, "bannerId" does not.
    const bool id = key.size() >= 2 && key.compare(key.size() - 2, 2, "ID") == 0;
    if (id && value.is_string() && !value.get<std::string>().empty()) words.push_back(value.get<std::string>());
  }
  return words;
}
