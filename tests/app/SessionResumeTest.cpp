// --resume with a journal it must not play: nothing cut short, another version's, or one that
// no longer plays the same. The last two are set aside with a message and the level starts afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Runner.h"
#include "app/SessionJournal.h"
#include "platform/prefs/PrefsStore.h"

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

// Plays the gameplay scene offline for 6 s of `replay`, as a session the journal records (level 3
// starts after the retry's loading screen); gives the options it ran with and the journal it left.
void playRecorded(const fs::path& data, const std::string& replay, RunOptions& o, std::string& journalText) {
  std::ofstream(data / "input.replay") << replay;
  o = {};
  o.scene = "06_GamePlay";
  o.offline = true;
  o.dataDir = data;
  o.replayFile = (data / "input.replay").string();
  o.runFor = 6;
  ASSERT_EQ(runHeadless(o), 0);
  journalText = readAll(SessionJournal::pathIn(data));
}

}  // namespace

TEST(SessionResume, AJournalItCannotPlayIsSetAsideOrLeftAndTheLevelStartsAfresh) {
  const fs::path data = fs::temp_directory_path() / ("pawruins-resume-refused-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  RunOptions o;
  std::string ended;
  ASSERT_NO_FATAL_FAILURE(
      playRecorded(data, "0.05 pref-set RateUsDone 1\n0.1 pref-set Level_Number 3\n0.2 call gameManager.Retry\n4 key-down W\n", o, ended));
  const fs::path journal = SessionJournal::pathIn(data);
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

// The next start offers a level cut short on the menu, and only the player's answer changes the
// journal: leaving without one keeps the offer for the start after; playing a level sets the old
// journal aside; a journal of another version is set aside at once and nothing is offered.
TEST(SessionResume, TheMenuOffersALevelCutShortAndOnlyTheAnswerChangesTheJournal) {
  const fs::path data = fs::temp_directory_path() / ("pawruins-resume-offer-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  RunOptions o;
  std::string ended;
  ASSERT_NO_FATAL_FAILURE(playRecorded(data, "0.05 pref-set RateUsDone 1\n0.1 pref-set Level_Number 3\n0.2 call gameManager.Retry\n", o, ended));
  const fs::path journal = SessionJournal::pathIn(data);
  const std::string cut = ended.substr(0, ended.find("# end exit"));
  const fs::path aside = journal.string() + ".set-aside";

  struct Case {
    const char* name;
    std::string journal;
    const char* scene;  // "" starts at the launch scene and stays on the menu
    bool offered;       // the menu shows Continue
    bool setAside;      // the old journal was moved aside
  };
  const Case cases[] = {
      {"left on the menu", cut, "", true, false},
      {"another level played", cut, "06_GamePlay", false, true},
      {"other version", replaceFirst(cut, "# version ", "# version 0.0.0-old"), "", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(aside);
    std::ofstream(journal, std::ios::trunc) << c.journal;
    RunOptions r = o;
    r.scene = c.scene;
    r.replayFile.clear();
    r.runFor = 6;
    std::vector<std::string> trace;
    r.traceCapture = [&](const std::string& l) { trace.push_back(l); };
    ASSERT_EQ(runHeadless(r), 0);
    const bool shown = std::any_of(trace.begin(), trace.end(), [](const std::string& l) { return l.find("Continue/Detail \"Level 3\"") != std::string::npos; });
    EXPECT_EQ(shown, c.offered);
    for (const auto& l : trace) EXPECT_EQ(l.find("] resume "), std::string::npos) << l;
    EXPECT_EQ(fs::exists(aside), c.setAside);
    if (c.setAside) EXPECT_EQ(readAll(aside), c.journal);
    if (c.offered) {
      // Untouched, and the session's own journal gone with it.
      EXPECT_EQ(readAll(journal), c.journal);
      EXPECT_FALSE(fs::exists(journal.string() + ".new"));
    } else {
      EXPECT_EQ(readAll(journal).rfind(SessionJournal::kFirstLine, 0), 0u);
      EXPECT_NE(readAll(journal), c.journal);
    }
  }
  fs::remove_all(data);
}

// Continue on a journal that no longer plays the same: it is set aside with a message, and the
// level the saved values name starts afresh under a notice that says so.
TEST(SessionResume, ContinueOnAJournalThatPlaysDifferentlyStartsTheLevelAfreshAndSaysSo) {
  const fs::path data = fs::temp_directory_path() / ("pawruins-resume-afresh-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  {
    auto prefs = engine::PrefsStore::open(data, [](const std::string&) {});
    for (const char* key : {"FirstTime", "Privacy", "Consent", "Demo", "RateUsDone"}) prefs->setInt(key, 1);
    prefs->commit();
  }
  RunOptions o;
  std::string ended;
  ASSERT_NO_FATAL_FAILURE(playRecorded(data, "0.1 pref-set Level_Number 3\n0.2 call gameManager.Retry\n", o, ended));
  const fs::path journal = SessionJournal::pathIn(data);
  const std::string differs = replaceFirst(ended.substr(0, ended.find("# end exit")), "# level 3 at ", "# level 4 at ");
  std::ofstream(journal, std::ios::trunc) << differs;

  std::ofstream(data / "menu.replay", std::ios::trunc) << "4 click /MenuCanvas/Buttons/Continue\n";
  RunOptions r = o;
  r.scene.clear();
  r.replayFile = (data / "menu.replay").string();
  r.runFor = 8;
  std::vector<std::string> trace;
  r.traceCapture = [&](const std::string& l) { trace.push_back(l); };
  testing::internal::CaptureStderr();
  ASSERT_EQ(runHeadless(r), 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("no longer plays the same"), std::string::npos) << said;
  EXPECT_EQ(readAll(journal.string() + ".set-aside"), differs);
  auto has = [&](const std::string& part) {
    return std::any_of(trace.begin(), trace.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(has("] scene 06_GamePlay"));
  EXPECT_TRUE(has("ui text /ResumeNoticeCanvas/Notice/Text \"Your last game could not be continued"));
  EXPECT_TRUE(has("level 3 of mode 0 started"));
  EXPECT_FALSE(has("] resume "));
  // Afresh, with a journal of its own.
  EXPECT_NE(readAll(journal).find("# level 3 at "), std::string::npos);
  fs::remove_all(data);
}
