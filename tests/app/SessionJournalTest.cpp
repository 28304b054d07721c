// The session journal: what a run records of a level as it is played, and that a killed run
// leaves every input it had applied on the disk.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "app/Replay.h"
#include "app/Runner.h"
#include "app/SessionJournal.h"
#include "platform/prefs/PrefsStore.h"

namespace fs = std::filesystem;

namespace {

// Level 3 is timed (30 s): left alone it fails when its time runs out. The last line changes
// nothing; its trace line at 8 s is where the killed run dies.
constexpr const char* kTimedLevel =
    "0.05 pref-set RateUsDone 1\n"
    "0.1 pref-set Level_Number 3\n"
    "0.2 call gameManager.Retry\n"
    "4.5 key-down W\n"
    "5.5 key-up W\n"
    "8.0 pref-set RateUsDone 1\n";

struct JournalRun {
  fs::path data;
  fs::path replay;
  explicit JournalRun(const std::string& name) {
    data = fs::temp_directory_path() / ("pawruins-journal-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    replay = data / "input.replay";
    std::ofstream(replay) << kTimedLevel;
    auto prefs = engine::PrefsStore::open(data, [](const std::string&) {});
    prefs->setInt("Cash", 7);
    prefs->setFloat("MusicVolume", 0.3f);
    prefs->commit();
  }
  ~JournalRun() { fs::remove_all(data); }
  RunOptions options(double runFor) const {
    RunOptions o;
    o.scene = "06_GamePlay";
    o.offline = true;
    o.seed = 5;
    o.replayFile = replay.string();
    o.dataDir = data;
    o.runFor = runFor;
    return o;
  }
  std::string journal() const {
    std::ifstream in(SessionJournal::pathIn(data));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(SessionJournal, RecordsTheStartingValuesEveryInputAndTheOutcome) {
  JournalRun run("outcome");
  ASSERT_EQ(runHeadless(run.options(40)), 0);
  const std::string j = run.journal();
  EXPECT_EQ(j.rfind(std::string(SessionJournal::kFirstLine) + "\n# version ", 0), 0u) << j;
  for (const char* part : {"# seed 5\n", "# fps 60\n", "# scene 06_GamePlay\n", "# pref Cash int 7\n", "# pref MusicVolume float 0.300000012\n",
                           " pref-set Level_Number 3\n", " call gameManager.Retry\n", " key-down W\n", " key-up W\n",
                           "# level 3 at ", "# end outcome fail at ", "# end exit at "})
    EXPECT_TRUE(has(j, part)) << "missing \"" << part << "\" in\n" << j;
  // The values recorded are those the run started from, not those it wrote.
  EXPECT_FALSE(has(j, "# pref Level_Number")) << j;
  // Inputs are in the order applied, each on the frame it fell due (never before its own time).
  const auto down = j.find(" key-down W"), up = j.find(" key-up W");
  ASSERT_LT(down, up);
  const auto lineStart = j.rfind('\n', down) + 1;
  EXPECT_GT(std::stod(j.substr(lineStart, down - lineStart)), 4.5 - 1e-6);
  EXPECT_LT(j.find("# level 3 at "), j.find("# end outcome fail"));
  // The first level, left by the retry, is marked left: it was not cut short.
  EXPECT_LT(j.find("# left at "), j.find("# level 3 at ")) << j;
  // It is a replay the game reads as it is.
  Replay r;
  std::string error;
  EXPECT_TRUE(r.load(SessionJournal::pathIn(run.data).string(), error)) << error;
}

TEST(SessionJournal, AKilledRunLeavesItsInputsAndNoEndMark) {
  JournalRun run("killed");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    RunOptions o = run.options(40);
    // Killed mid-level, after the movement and long before the time runs out.
    o.traceCapture = [](const std::string& line) {
      if (line.rfind("[t=8.", 0) == 0) ::raise(SIGKILL);
    };
    runHeadless(o);
    ::_exit(3);  // not killed: the parent sees it
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
  const std::string j = run.journal();
  for (const char* part : {"# pref Cash int 7\n", " call gameManager.Retry\n", " key-down W\n", " key-up W\n", "# level 3 at "})
    EXPECT_TRUE(has(j, part)) << "missing \"" << part << "\" in\n" << j;
  EXPECT_FALSE(has(j, "# end ")) << j;
}
