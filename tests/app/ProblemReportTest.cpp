// A problem report: written after a session (by `pawruins report` and by the settings panel's
// entry) it plays again to the same scene, pref and analytics trace lines, in a scratch folder
// that leaves the player's saves alone; a report cut short or of another kind is refused, and
// one whose session plays otherwise names the first line that differs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "app/ProblemReport.h"
#include "app/ReportCommand.h"
#include "app/ReportReplay.h"
#include "app/Runner.h"
#include "app/SessionJournal.h"
#include "app/SessionRecord.h"
#include "audio/SoundsManager.h"
#include "platform/core/Engine.h"
#include "platform/desktop/DesktopInput.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Widgets.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary so that the text is compared byte for byte. A file that cannot be opened gives
// an empty string.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Selects the three kinds of trace line that a replay has to repeat. The closing bracket of the
// time stamp is part of the pattern, so the word has to stand right after the stamp.
bool kept(const std::string& line) {
  for (const char* kind : {"] scene ", "] pref ", "] analytics "})
    if (line.find(kind) != std::string::npos) return true;
  return false;
}

// A scratch folder, emptied on construction and deleted with the object. Two alive at once in a
// process need different names.
struct Folder {
  fs::path dir;
  explicit Folder(const std::string& name) : dir(fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~Folder() { fs::remove_all(dir); }
};

// The session: progress saved before it (so the saved values it starts from matter: Cash 40
// becomes 140), level 2 completed, Next, then a report from the settings panel in level 3.
RunOptions playSession(const fs::path& data, std::vector<std::string>& lines) {
  {
    // The inner block closes the store before the game opens the same folder.
    auto store = engine::PrefsStore::open(data, [](const std::string&) {});
    store->setInt("Cash", 40);
    store->setInt("Level_Number", 2);
    store->setInt("RateUsDone", 1);
    store->setFloat("G_Music", -12.25f);
    store->commit();
  }
  // Times are seconds of the session. The level completes at 5, Next is clicked at 8, and the
  // panel opens at 11 with its report button clicked at 11.5. A session shorter than 11.5 s
  // therefore writes no report from the panel.
  std::ofstream(data / "input.replay") << "0.2 call gameManager.Retry\n"
                                          "5.0 call gameManager.OnLevelComplete\n"
                                          "8.0 click /Dialogs/CompleteDialog/NextButton\n"
                                          "11.0 call SoundsManager.SettingsPanel\n"
                                          "11.5 click /PersistentControllers/Settings/ReportButton\n";
  RunOptions o;
  o.scene = "06_GamePlay";
  o.offline = true;
  o.dataDir = data;
  o.replayFile = (data / "input.replay").string();
  o.runFor = 13;
  // The callback keeps a reference to the caller's vector, which has to outlive the returned
  // options.
  o.traceCapture = [&lines](const std::string& l) { lines.push_back(l); };
  return o;
}

// Keeps the compared kinds of line up to a given time. A line starts like "[t=0.000]", so the
// number begins at index 3 and its conversion stops at the bracket. The small margin keeps a line
// stamped exactly at the limit.
std::vector<std::string> comparedLines(const std::vector<std::string>& trace, double upTo) {
  std::vector<std::string> out;
  for (const auto& l : trace)
    if (kept(l) && std::stod(l.substr(3)) <= upTo + 1e-9) out.push_back(l);
  return out;
}

// Replays a report and returns its exit code, with the trace in lines and stdout followed by
// stderr in said. The tests below expect 0 for a session that played the same, 2 for a refused
// report and 3 for one that played differently.
int replay(const fs::path& report, std::vector<std::string>& lines, std::string& said) {
  RunOptions r;
  r.replayFile = report.string();
  r.traceCapture = [&lines](const std::string& l) { lines.push_back(l); };
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int code = runReportReplay(r, runHeadless);
  said = testing::internal::GetCapturedStdout();
  said += testing::internal::GetCapturedStderr();
  return code;
}

}  // namespace

TEST(ProblemReport, AReportWrittenAfterASessionReplaysToTheSameSceneAndPrefAndAnalyticsLines) {
  Folder f("pawruins-report");
  std::vector<std::string> session;
  ASSERT_EQ(runHeadless(playSession(f.dir, session)), 0);
  auto has = [&](const std::string& part) {
    // Searches the trace of the original session, not that of a replay.
    for (const auto& l : session)
      if (l.find(part) != std::string::npos) return true;
    return false;
  };
  ASSERT_TRUE(has("pref Cash=140")) << "the session should have started from the saved 40 coins";
  ASSERT_TRUE(has("analytics custom Level Number=2 Status=Completed"));

  // The settings panel's entry wrote one into the data folder and said so on the panel.
  std::vector<fs::path> fromPanel;
  // Searching backwards from position 0 can match only at the start, so this tests for the prefix
  // "report-".
  for (const auto& e : fs::directory_iterator(f.dir))
    if (e.path().filename().string().rfind("report-", 0) == 0) fromPanel.push_back(e.path());
  ASSERT_EQ(fromPanel.size(), 1u);
  EXPECT_TRUE(has("ui text /PersistentControllers/Settings/ReportAnswer \"Report saved as " + fromPanel[0].filename().string()));

  // And the command, after the session ended.
  const fs::path file = f.dir / "after.txt";
  std::ostringstream out, err;
  ASSERT_EQ(runReportCommand(f.dir, defaultAssetDir(), file.string(), out, err), 0) << err.str();
  EXPECT_NE(out.str().find(file.string()), std::string::npos) << out.str();

  const std::string text = readAll(file);
  // The result 0 means that the text begins with these two lines, not merely that it contains
  // them.
  EXPECT_EQ(text.rfind(std::string(ProblemReport::kFirstLine) + "\n# It holds the last session's journal", 0), 0u) << text.substr(0, 300);
  // The parts cover both ends of the session: G_Music is among the values it started from, while
  // Cash 140 is the balance after the level paid out. The last part shows the data folder's path
  // replaced by a placeholder in the log.
  for (const char* part : {"# seed 1\n", "# device screen 1280x720 reachability offline insets 0 0 0 0\n", "# section journal ",
                           "# pref G_Music float -12.25\n", "# section trace ", "# section log ", "# section prefs ",
                           "# Cash int 140\n", "problem report written: <data folder>/report-"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  // Nothing of the computer's folders, nor the services' ids.
  EXPECT_EQ(text.find(f.dir.string()), std::string::npos);
  const auto ids = ProblemReport::privateWords(defaultAssetDir() / "config" / "services.json");
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(ids.empty());
  for (const auto& id : ids) EXPECT_EQ(text.find(id), std::string::npos) << id;

  // Taken before the replays so that the saves and the journal can be compared byte for byte
  // afterwards.
  const std::string prefsBefore = readAll(f.dir / "prefs.db"), journalBefore = readAll(SessionJournal::pathIn(f.dir));
  struct Case {
    const char* name;
    fs::path report;
    double upTo;  // the session's time when it was written
  };
  // The panel's report was written at 11.5 s and cannot know what came later, so its comparison
  // stops there. The command ran after the session, so its report covers all 13 s.
  const Case cases[] = {{"from the command", file, 13.0}, {"from the settings panel", fromPanel[0], 11.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> again;
    std::string said;
    EXPECT_EQ(replay(c.report, again, said), 0) << said;
    EXPECT_NE(said.find("the session played the same"), std::string::npos) << said;
    const auto expected = comparedLines(session, c.upTo);
    // Guards against two nearly empty lists that would be equal without showing anything.
    ASSERT_GT(expected.size(), 10u);
    EXPECT_EQ(comparedLines(again, c.upTo), expected);
  }
  // The player's own saves and journal were never touched.
  EXPECT_EQ(readAll(f.dir / "prefs.db"), prefsBefore);
  EXPECT_EQ(readAll(SessionJournal::pathIn(f.dir)), journalBefore);
}

TEST(ProblemReport, ATruncatedOrForeignReportIsRefusedWithWhereAndOneThatPlaysOtherwiseIsNamed) {
  Folder f("pawruins-report-bad");
  std::vector<std::string> session;
  RunOptions o = playSession(f.dir, session);
  // Ends the session after the level is completed at 5 s but before Next at 8 s, which is enough
  // for a report to damage.
  o.runFor = 6;
  ASSERT_EQ(runHeadless(o), 0);
  const fs::path good = f.dir / "good.txt";
  std::ostringstream out, err;
  ASSERT_EQ(runReportCommand(f.dir, defaultAssetDir(), good.string(), out, err), 0) << err.str();
  const std::string text = readAll(good);
  std::vector<std::string> lines;
  {
    // The element at index k is line k + 1 of the file, a shift that the index arithmetic below
    // depends on.
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
  }
  // Gives the 1-based number of the first line with this start, or 0 when there is none.
  auto lineOf = [&](const std::string& start) {
    for (std::size_t k = 0; k < lines.size(); ++k)
      if (lines[k].rfind(start, 0) == 0) return int(k + 1);
    return 0;
  };
  // Rebuilds the first count lines, each with its line break, to make a report that is cut short.
  auto joined = [&](std::size_t count) {
    std::string s;
    for (std::size_t k = 0; k < count && k < lines.size(); ++k) s += lines[k] + "\n";
    return s;
  };
  // Changes only the first occurrence. The text searched for has to be present, as replace throws
  // when find returns npos.
  auto swapped = [&](const std::string& from, const std::string& to) {
    std::string s = text;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  const int traceAt = lineOf("# section trace "), logAt = lineOf("# section log ");
  // The journal's section header is followed by its own format line and then its version line,
  // hence two lines further on.
  const int journalVersion = lineOf("# section journal ") + 2;
  ASSERT_GT(traceAt, 0);
  // The cut below keeps four trace lines, so the section has to be longer than that to end in the
  // middle.
  ASSERT_GT(logAt, traceAt + 5);

  struct Case {
    const char* name;
    std::string report;
    std::string message;
  };
  const Case cases[] = {
      {"cut in its trace", joined(std::size_t(traceAt + 4)),
       ":" + std::to_string(traceAt + 4) + ": the report ends inside its trace section (begun at line " + std::to_string(traceAt) + "), after 4 of its"},
      {"without its last line", joined(lines.size() - 1), ":" + std::to_string(lines.size() - 1) + ": the report ends without its last line \"# end of report\": it was cut short"},
      {"another format", swapped("# pawruins problem report 1", "# pawruins problem report 7"), ":1: a problem report of another format"},
      {"not a report at all", "# pawruins problem report\nsomething\n", ":1: a problem report of another format"},
      {"another version", swapped("\n# version ", "\n# version 0.0.1-old"), ":7: the report was written by version 0.0.1-old"},
      {"its session of another version", swapped("\n# pawruins journal 1\n# version ", "\n# pawruins journal 1\n# version 0.0.1-old"),
       ":" + std::to_string(journalVersion) + ": the session was played by version 0.0.1-old"},
      {"a file it may not carry", swapped("# end of report", "# section file ../prefs.db 1\n# x\n# end of report"),
       ":" + std::to_string(lines.size()) + ": a file section for \"../prefs.db\"; a report carries only ads.json and remote_config.json"},
      {"an unknown section", swapped("# end of report", "# section photos 0\n# end of report"), ":" + std::to_string(lines.size()) + ": unknown section \"photos\""},
      {"a trace line that is not a comment", swapped("\n# [t=0.000] scene ", "\n[t=0.000] scene "),
       ":" + std::to_string(traceAt + 1) + ": line 1 of the trace section does not begin with \"# \""},
      {"no journal", "# pawruins problem report 1\n# version x\n# section journal 0\n# end of report\n", ": the report holds no journal"},
  };
  const fs::path bad = f.dir / "bad.txt";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same file is reused and truncated for each case, and it is closed at the end of this
    // statement, before the replay opens it.
    std::ofstream(bad, std::ios::trunc | std::ios::binary) << c.report;
    std::vector<std::string> trace;
    std::string said;
    // Exit code 2 means refused while reading, before any of the session is played.
    EXPECT_EQ(replay(bad, trace, said), 2);
    EXPECT_NE(said.find(bad.string() + c.message), std::string::npos) << said;
    EXPECT_TRUE(trace.empty()) << "a refused report plays nothing";
  }

  // A report whose session plays otherwise: a saved value changed, or a report left out.
  std::string changedLine, droppedLine;
  std::size_t lastCompared = 0;
  // Index traceAt is the line after the trace header, and index logAt - 1 is the log header
  // itself, so the loop covers exactly the trace lines.
  for (std::size_t k = std::size_t(traceAt); k < std::size_t(logAt - 1); ++k) {
    // Takes the first pref line to be altered, while the next line keeps moving on to the last
    // compared line, the one to be left out.
    if (changedLine.empty() && lines[k].find("] pref ") != std::string::npos) changedLine = lines[k];
    if (kept(lines[k])) lastCompared = k;
  }
  ASSERT_FALSE(changedLine.empty());
  // Removes the "# " that a report puts before each trace line, since the message quotes the line
  // without it.
  droppedLine = lines[lastCompared].substr(2);
  std::string dropped;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (k == lastCompared) continue;
    const bool count = int(k + 1) == traceAt;
    dropped += count ? "# section trace " + std::to_string(logAt - traceAt - 2) : lines[k];
    dropped += "\n";
  }
  // The first case adds a 9 to the end of a pref line, so a value of 2 becomes 29 in the report
  // while the replay still produces 2. In the second case the replay produces a line that the
  // report does not have.
  const Case otherwise[] = {
      {"a saved value changed", swapped(changedLine, changedLine + "9"),
       "the report has \"" + changedLine.substr(2) + "9\", the replay \"" + changedLine.substr(2) + "\""},
      {"a report left out", dropped, "the replay has a scene, pref or analytics line the report lacks, before the report's end at 6.000 s: \"" + droppedLine + "\""},
  };
  for (const auto& c : otherwise) {
    SCOPED_TRACE(c.name);
    std::ofstream(bad, std::ios::trunc | std::ios::binary) << c.report;
    std::vector<std::string> trace;
    std::string said;
    // Exit code 3 sets a session that was played and differed apart from a report that was refused
    // with 2.
    EXPECT_EQ(replay(bad, trace, said), 3);
    EXPECT_NE(said.find(c.message), std::string::npos) << said;
  }

  // The command: no session in a folder, and a file it cannot write.
  Folder empty("pawruins-report-none");
  std::ostringstream out2, err2;
  EXPECT_EQ(runReportCommand(empty.dir, defaultAssetDir(), "", out2, err2), 1);
  EXPECT_NE(err2.str().find("no session to report in " + empty.dir.string()), std::string::npos) << err2.str();
  EXPECT_TRUE(fs::is_empty(empty.dir)) << "nothing is made where there is no session";
  // The parent folder does not exist, so the file cannot be opened for writing.
  const fs::path unwritable = f.dir / "no-such-folder" / "r.txt";
  std::ostringstream out3, err3;
  EXPECT_EQ(runReportCommand(f.dir, defaultAssetDir(), unwritable.string(), out3, err3), 1);
  EXPECT_NE(err3.str().find("cannot write " + unwritable.string() + " ("), std::string::npos) << err3.str();
}

TEST(ProblemReport, TheSettingsPanelsEntryIsReachedWithTheKeyboardAndSaysWhereTheReportWentOrWhyNot) {
  Folder f("pawruins-report-keys");
  {
    // A returning player: no privacy or notice dialog over the menu.
    auto store = engine::PrefsStore::open(f.dir, [](const std::string&) {});
    for (const char* key : {"Privacy", "Consent", "RateUsDone"}) store->setInt(key, 1);
    store->commit();
  }
  RunOptions base;
  base.scene = "02_MainMenu";
  base.dataDir = f.dir;
  // Declared before the engine, so it is destroyed after it; the engine runs with the options that
  // beginRecord returns.
  SessionRecord record;
  const RunOptions o = beginRecord(record, base);
  std::string error;
  auto e = createGameEngine(o, error);
  ASSERT_TRUE(e) << error;
  ASSERT_TRUE(startFirstScene(*e, o, error)) << error;
  // Advances the game by n steps of a sixtieth of a second, so the 30 frames below are half a
  // second.
  auto frames = [&](int n) {
    for (int k = 0; k < n; ++k) e->frame(1.0 / 60);
  };
  frames(30);
  ASSERT_TRUE(SoundsManager::instance.get());
  SoundsManager::instance.get()->SettingsPanel();
  frames(2);

  engine::DesktopInput input;
  input.setWindow(engine::CanvasMapping(1280, 720), 1.0f);
  engine::WindowRequests requests;
  // Sends a press and a release of one key, then runs a frame so that the effects of the key are
  // in place before the next check.
  auto key = [&](SDL_Keycode k) {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = k;
    input.handle(ev, *e, requests);
    ev.type = SDL_KEYUP;
    input.handle(ev, *e, requests);
    frames(1);
  };
  auto focusedName = [&] { return input.focusedWidget() ? input.focusedWidget()->object().name : std::string("nothing"); };
  std::vector<std::string> visited;
  // Limited to 12 presses, so that a focus order that never reaches the button fails with the
  // visited names instead of looping forever.
  for (int k = 0; k < 12 && focusedName() != "ReportButton"; ++k) {
    key(SDLK_TAB);
    visited.push_back(focusedName());
  }
  ASSERT_EQ(focusedName(), "ReportButton") << "Tab went through: " << testing::PrintToString(visited);
  auto* answerObject = e->findObject("/PersistentControllers/Settings/ReportAnswer");
  ASSERT_TRUE(answerObject);
  auto* answer = answerObject->getComponent<engine::Text>();
  ASSERT_TRUE(answer);
  // The device as it is when the report is written: a small phone.
  e->device().setScreenSize({800, 480});
  // The answer is empty before the key is pressed, so the text found afterwards comes from this
  // report.
  EXPECT_EQ(answer->text, "");

  // Return activates the button that Tab has just focused.
  key(SDLK_RETURN);
  std::vector<fs::path> written;
  for (const auto& entry : fs::directory_iterator(f.dir))
    if (entry.path().filename().string().rfind("report-", 0) == 0) written.push_back(entry.path());
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(answer->text, "Report saved as " + written[0].filename().string() + "\nin " + f.dir.string());
  ProblemReport report;
  ASSERT_TRUE(ProblemReport::read(written[0], report, error)) << error;
  // The size set a moment ago is expected here, which shows that the report takes the device's
  // state when it is written and not when the session began.
  EXPECT_EQ(report.device.screen, engine::Vec2(800, 480));
  EXPECT_NE(readAll(written[0]).find("ui show /PersistentControllers/Settings"), std::string::npos) << "the session's trace so far";

  // With the session's files gone there is nothing to report, and the panel says so.
  fs::remove(f.dir / SessionRecord::kLogFile);
  fs::remove(SessionJournal::pathIn(f.dir));
  // The focus has not moved since the first report, so the same key asks for another one.
  key(SDLK_RETURN);
  // Only the beginning is compared, which leaves room for further text after the folder.
  EXPECT_EQ(answer->text.rfind("No report: no session to report in " + f.dir.string(), 0), 0u) << answer->text;
}

TEST(ProblemReport, ASessionResumedAfterAKillReplaysFromItsStartToTheSameLinesAfterTheResume) {
  Folder f("pawruins-report-resumed");
  {
    auto store = engine::PrefsStore::open(f.dir, [](const std::string&) {});
    store->setInt("Cash", 40);
    store->commit();
  }
  // Level 3 is timed: paused by the resume at 8 s, played on at 11 s, it fails when its clock runs out.
  std::ofstream(f.dir / "input.replay") << "0.05 pref-set RateUsDone 1\n0.1 pref-set Level_Number 3\n0.2 call gameManager.Retry\n"
                                            "4 key-down W\n6 key-up W\n8 pref-set RateUsDone 1\n11 call gameManager.Resume\n";
  RunOptions o;
  o.scene = "06_GamePlay";
  o.offline = true;
  o.dataDir = f.dir;
  o.replayFile = (f.dir / "input.replay").string();
  o.runFor = 45;
  // The session runs in a child process because it has to die by a real kill signal: no destructor
  // or closing write runs, and the data folder stays as it was at that moment.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    RunOptions k = o;
    k.traceCapture = [](const std::string& line) {
      // The number after "[t=" is the session time. The first trace line at 8 s or later ends the
      // child from inside its own trace callback.
      if (std::strtod(line.c_str() + 3, nullptr) >= 8) ::raise(SIGKILL);
    };
    // Returns only if the kill never came. The child then exits with code 3, without running the
    // rest of the tests, and the check for a signal in the parent fails.
    runHeadless(k);
    ::_exit(3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));

  // The same folder and script as in the killed run, this time continuing the session.
  RunOptions r = o;
  r.resume = true;
  std::vector<std::string> resumed;
  r.traceCapture = [&resumed](const std::string& l) { resumed.push_back(l); };
  // Captured only to keep the output of the run out of the test log; the text is not used.
  testing::internal::CaptureStdout();
  ASSERT_EQ(runHeadless(r), 0);
  testing::internal::GetCapturedStdout();
  ASSERT_FALSE(resumed.empty());
  ASSERT_NE(resumed.front().find("resume level 3"), std::string::npos) << resumed.front();

  const fs::path file = f.dir / "resumed.txt";
  std::ostringstream out, err;
  ASSERT_EQ(runReportCommand(f.dir, defaultAssetDir(), file.string(), out, err), 0) << err.str();
  EXPECT_NE(readAll(file).find("# section trace "), std::string::npos);
  std::vector<std::string> again;
  std::string said;
  EXPECT_EQ(replay(file, again, said), 0) << said;
  EXPECT_NE(said.find("the session played the same"), std::string::npos) << said;
  // From the start, and after the resume the same lines as the resumed session: the level's
  // failure included.
  const auto after = comparedLines(resumed, 45);
  ASSERT_FALSE(after.empty());
  bool failed = false;
  // Either kind of analytics line counts as proof that the level failed.
  for (const auto& l : after) failed = failed || l.find("Status=Failed") != std::string::npos || l.find("progression Fail") != std::string::npos;
  EXPECT_TRUE(failed) << testing::PrintToString(after);
  const auto all = comparedLines(again, 45);
  // Makes sure that the tail taken below does not start before the beginning of the list.
  ASSERT_GE(all.size(), after.size());
  // The replay also has the lines from before the kill, so only its end is compared. With 50 lines
  // in the replay and 20 in the resumed session, the comparison starts at index 30.
  EXPECT_EQ(std::vector<std::string>(all.end() - std::ptrdiff_t(after.size()), all.end()), after);
}
