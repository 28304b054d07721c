// Scenario replays: each tests/scenarios/*.replay runs headless in a fresh data folder, and its
// header says what the trace and the saved preferences must show:
//   # args: --scene 06_GamePlay --offline --run-for 12 --seed 3
//                                       (--autoplay / --autoplay=fail: the bot plays, as on the command line)
//   # expect: scene 06_GamePlay          (trace lines containing these texts, in this order)
//   # expect-not: analytics custom Level Number=2 Status=Completed
//   # expect-pref: Cash=100               (after the run; floats compare as written by the store)
//   # saved: Level_Number=2               (saved before the run, as by an earlier session)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Runner.h"
#include "platform/prefs/PrefsStore.h"

namespace fs = std::filesystem;

namespace {

// Filled once by read and then only consulted. Every list keeps the order of the header lines,
// which matters for expect: its texts must turn up in the trace in that order.
struct Scenario {
  std::string file;
  std::vector<std::string> args, expect, expectNot, expectPref, saved;
};

std::vector<std::string> words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> w;
  for (std::string x; in >> x;) w.push_back(x);
  return w;
}

// Dropping a trailing \r lets a replay file with Windows line ends match the same trace texts.
// Tabs are kept.
std::string trim(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(0, 1);
  return s;
}

// Looks at every line of the file, so a tag counts wherever it stands, but only from the first
// column. Repeated expect, expect-not, expect-pref and saved lines add up, while a second "#
// args:" line replaces the first.
Scenario read(const fs::path& p) {
  Scenario sc;
  sc.file = p.string();
  std::ifstream in(p);
  for (std::string line; std::getline(in, line);) {
    // The colon belongs to the tag, so "# expect:" does not also pick up "# expect-not:" or "#
    // expect-pref:" lines.
    auto take = [&](const std::string& tag, std::vector<std::string>& into) {
      if (line.rfind(tag, 0) == 0) into.push_back(trim(line.substr(tag.size())));
    };
    if (line.rfind("# args:", 0) == 0) sc.args = words(line.substr(7));
    take("# expect:", sc.expect);
    take("# expect-not:", sc.expectNot);
    take("# expect-pref:", sc.expectPref);
    take("# saved:", sc.saved);
  }
  return sc;
}

std::vector<fs::path> scenarioFiles() {
  std::vector<fs::path> out;
  const fs::path dir = fs::path(PAWRUINS_TEST_DIR) / "scenarios";
  for (auto& f : fs::directory_iterator(dir))
    if (f.path().extension() == ".replay") out.push_back(f.path());
  // The directory iterator gives no fixed order; sorting keeps the order of the tests the same on
  // every machine.
  std::sort(out.begin(), out.end());
  return out;
}

class ScenarioRun : public ::testing::TestWithParam<fs::path> {};

}  // namespace

TEST_P(ScenarioRun, TraceAndSavedPreferencesMatch) {
  const Scenario sc = read(GetParam());
  // The scenario name and process id keep test processes running side by side out of each other's
  // folder. Whatever an earlier process with the same id left there is removed before use.
  const fs::path data = fs::temp_directory_path() / ("pawruins-scenario-" + GetParam().stem().string() + "-" + std::to_string(::getpid()));
  fs::remove_all(data);
  // The store lives only in this block, so it is committed and gone before the run opens the same
  // folder. "Level_Number=2" becomes the key Level_Number with the integer 2.
  if (!sc.saved.empty()) {
    auto before = engine::PrefsStore::open(data, [](const std::string&) {});
    for (const auto& kv : sc.saved) {
      const auto eq = kv.find('=');
      ASSERT_NE(eq, std::string::npos) << sc.file << ": saved needs KEY=VALUE";
      before->setInt(kv.substr(0, eq), std::stoi(kv.substr(eq + 1)));
    }
    before->commit();
  }
  RunOptions o;
  o.replayFile = sc.file;
  o.dataDir = data;
  std::vector<std::string> trace;
  o.traceCapture = [&](const std::string& l) { trace.push_back(l); };
  for (std::size_t i = 0; i < sc.args.size(); ++i) {
    const std::string& a = sc.args[i];
    // Moves i onto the value, so the loop does not take it for an option. A missing value comes
    // back as empty text, on which std::stod and its kin throw, ending the test.
    auto next = [&]() { return i + 1 < sc.args.size() ? sc.args[++i] : std::string(); };
    if (a == "--scene") o.scene = next();
    else if (a == "--offline") o.offline = true;
    else if (a == "--bare") o.bare = true;
    else if (a == "--run-for") o.runFor = std::stod(next());
    else if (a == "--seed") o.seed = std::uint32_t(std::stoul(next()));
    else if (a == "--fps") o.fps = std::stoi(next());
    else if (a == "--autoplay") o.autoplay = "complete";
    else if (a.rfind("--autoplay=", 0) == 0) o.autoplay = a.substr(11);
    else FAIL() << sc.file << ": unknown option in # args: " << a;
  }
  ASSERT_EQ(runHeadless(o), 0) << sc.file;

  // Carries on from one expected text to the next and steps past each match, so one trace line can
  // satisfy only one expectation: the same text listed twice needs two lines.
  std::size_t at = 0;
  for (const auto& want : sc.expect) {
    bool found = false;
    for (; at < trace.size(); ++at)
      if (trace[at].find(want) != std::string::npos) {
        found = true;
        ++at;
        break;
      }
    // The search has used up the trace by now, so later texts would fail as well; one report is
    // enough.
    if (!found) {
      std::string tail;
      // Starts 40 lines before the end, or at 0 for a shorter trace: 100 lines are shown from
      // index 60.
      for (std::size_t k = trace.size() > 40 ? trace.size() - 40 : 0; k < trace.size(); ++k) tail += "\n  " + trace[k];
      ADD_FAILURE() << sc.file << ": expected a trace line containing \"" << want << "\" (in order); last lines:" << tail;
      break;
    }
  }
  for (const auto& bad : sc.expectNot)
    for (const auto& l : trace) EXPECT_EQ(l.find(bad), std::string::npos) << sc.file << ": unexpected trace line " << l;

  // Opened afresh after the run, so the checks see what reached the data folder rather than values
  // held in memory.
  auto prefs = engine::PrefsStore::open(data, [](const std::string&) {});
  for (const auto& kv : sc.expectPref) {
    const auto eq = kv.find('=');
    ASSERT_NE(eq, std::string::npos) << sc.file << ": expect-pref needs KEY=VALUE";
    const std::string key = kv.substr(0, eq), value = kv.substr(eq + 1);
    EXPECT_EQ(std::to_string(prefs->getInt(key)), value) << sc.file << ": saved " << key;
  }
  prefs.reset();
  fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Replays, ScenarioRun, ::testing::ValuesIn(scenarioFiles()),
                         [](const ::testing::TestParamInfo<fs::path>& info) {
                           // GoogleTest allows only letters, digits and underscores here, so "a-b"
                           // becomes "a_b". Names must also be unique: two files whose names
                           // differ only in such characters would clash.
                           std::string n = info.param.stem().string();
                           for (char& c : n)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });
// Without this, a folder holding no replay files would be reported as a failing test.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ScenarioRun);
