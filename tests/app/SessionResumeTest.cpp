// --resume with a journal it must not play: nothing cut short, another version's, or one that
// no longer plays the same. The last two are set aside with a message and the level starts afresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/Runner.h"
#include "app/SessionJournal.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string replaceFirst(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

}  // namespace

TEST(SessionResume, AJournalItCannotPlayIsSetAsideOrLeftAndTheLevelStartsAfresh) {
  const fs::path data = fs::temp_directory_path() / ("pawruins-resume-refused-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  std::ofstream(data / "input.replay") << "0.05 pref-set RateUsDone 1\n0.1 pref-set Level_Number 3\n0.2 call gameManager.Retry\n4 key-down W\n";
  RunOptions o;
  o.scene = "06_GamePlay";
  o.offline = true;
  o.dataDir = data;
  o.replayFile = (data / "input.replay").string();
  o.runFor = 6;
  ASSERT_EQ(runHeadless(o), 0);
  const fs::path journal = SessionJournal::pathIn(data);
  const std::string ended = readAll(journal);
  // A level cut short: the same journal without its end mark.
  const std::string cut = ended.substr(0, ended.find("# end exit"));
  ASSERT_NE(cut, ended);
  ASSERT_NE(cut.find("# level 3 at "), std::string::npos) << cut;

  struct Case {
    const char* name;
    std::string journal;
    const char* message;
    bool setAside;
  };
  const Case cases[] = {
      {"ended", ended, "nothing to resume", false},
      {"other version", replaceFirst(cut, "# version ", "# version 0.0.0-old"), "written by version 0.0.0-old", true},
      {"plays differently", replaceFirst(cut, "# level 3 at ", "# level 4 at "), "no longer plays the same", true},
      {"not a journal", "something else\n", "not a session journal", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(journal.string() + ".set-aside");
    std::ofstream(journal, std::ios::trunc) << c.journal;
    RunOptions r = o;
    r.resume = true;
    std::vector<std::string> trace;
    r.traceCapture = [&](const std::string& l) { trace.push_back(l); };
    testing::internal::CaptureStderr();
    ASSERT_EQ(runHeadless(r), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(c.message), std::string::npos) << said;
    EXPECT_EQ(fs::exists(journal.string() + ".set-aside"), c.setAside);
    if (c.setAside) {
      EXPECT_NE(said.find("set aside"), std::string::npos) << said;
      EXPECT_EQ(readAll(journal.string() + ".set-aside"), c.journal);
    }
    // Afresh: from the start, with a journal of its own.
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.front().rfind("[t=0.000] ", 0), 0u) << trace.front();
    for (const auto& l : trace) EXPECT_EQ(l.find("] resume "), std::string::npos) << l;
    EXPECT_EQ(readAll(journal).rfind(SessionJournal::kFirstLine, 0), 0u);
  }
  fs::remove_all(data);
}
