// A level whose process is killed mid-play, started again and resumed (with --resume, or by the
// main menu's Continue that the next start offers), ends as the run that was never killed: the
// same outcome at the same game time, the same saved values, and each analytics report once.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "app/Runner.h"
#include "app/SessionJournal.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/services/PrintEvents.h"

namespace fs = std::filesystem;

namespace {

struct Case {
  const char* name;
  const char* replay;  // the player's inputs; Resume after the kill point unpauses the resumed run
  const char* autoplay;
  double killAt;  // real seconds: the first trace line at or after it kills the process
  double runFor;
};

const Case kCases[] = {
    // Level 3 is timed: it fails when its 30 s run out. The pref-set at 8 s changes nothing; its
    // trace line is the kill point.
    {"timed", "0.05 pref-set RateUsDone 1\n0.1 pref-set Level_Number 3\n0.2 call gameManager.Retry\n4 key-down W\n6 key-up W\n"
              "8 pref-set RateUsDone 1\n11 call gameManager.Resume\n12 key-down D\n13 key-up D\n",
     "", 8, 45},
    // Level 5 of the story: the bot walks past the rats and finishes; killed on its way between
    // two cutscenes.
    {"hazard", "0.05 pref-set RateUsDone 1\n0.1 pref-set Level_Number 8\n0.2 call gameManager.Retry\n16.5 call gameManager.Resume\n", "complete", 16, 40},
};

struct Outcome {
  std::string end;  // the journal's outcome mark, without its real time
  std::string prefs;  // KEY=VALUE lines, readable when they differ
  std::string events;
};

enum class Way { Flag, Continue };

std::string replaceFirst(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

fs::path freshDataDir(const std::string& name) {
  const fs::path d = fs::temp_directory_path() / ("pawruins-resume-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  auto prefs = engine::PrefsStore::open(d, [](const std::string&) {});
  prefs->setInt("Cash", 40);
  // A player who has been through the menu's first visit: its defaults and panels are behind
  // them, so the menu on the way to Continue writes nothing new.
  for (const char* key : {"FirstTime", "Music", "Sound", "Vibration", "Privacy", "Consent", "Demo", "ShowAdOnGameplay"}) prefs->setInt(key, 1);
  prefs->commit();
  return d;
}

// The next start through the menu: the splash, then Continue, then the player's inputs after the kill.
std::string continueReplay(const Case& c) {
  std::string out = "4 click /MenuCanvas/Buttons/Continue\n";
  std::istringstream lines(c.replay);
  for (std::string line; std::getline(lines, line);)
    if (std::strtod(line.c_str(), nullptr) > c.killAt) out += line + "\n";
  return out;
}

RunOptions optionsFor(const Case& c, const fs::path& data) {
  RunOptions o;
  o.scene = "06_GamePlay";
  o.offline = true;
  o.seed = 11;
  o.dataDir = data;
  o.replayFile = (data / "input.replay").string();
  o.runFor = c.runFor;
  o.autoplay = c.autoplay;
  std::ofstream(o.replayFile) << c.replay;
  return o;
}

Outcome outcomeOf(const fs::path& data) {
  Outcome out;
  std::ifstream in(SessionJournal::pathIn(data));
  for (std::string line; std::getline(in, line);)
    if (line.rfind("# end outcome ", 0) == 0) {
      // "... at REAL game GAME": the real time differs by the pause; the game time must not.
      const auto at = line.find(" at "), game = line.find(" game ");
      out.end += line.substr(0, at) + line.substr(game) + "\n";
    }
  auto prefs = engine::PrefsStore::open(data, [](const std::string&) {});
  for (const auto& p : prefs->list()) out.prefs += p.key + "=" + p.valueText() + "\n";
  std::ostringstream events, errors;
  engine::printEvents(data, 0, events, errors);
  // The time and session of a report are not the run's own: keep what was reported, in order.
  std::istringstream lines(events.str());
  for (std::string line; std::getline(lines, line);)
    if (line.find("Level") != std::string::npos || line.find("progression") != std::string::npos) out.events += line.substr(line.find(' ') + 1) + "\n";
  return out;
}

}  // namespace

class ResumeAfterKill : public testing::TestWithParam<std::tuple<int, Way>> {};

TEST_P(ResumeAfterKill, EndsAsTheRunThatWasNeverKilled) {
  const Case& c = kCases[std::get<0>(GetParam())];
  const Way way = std::get<1>(GetParam());
  const std::string name = std::string(c.name) + (way == Way::Flag ? "-flag" : "-continue");
  const fs::path whole = freshDataDir(name + "-whole");
  ASSERT_EQ(runHeadless(optionsFor(c, whole)), 0);
  const Outcome want = outcomeOf(whole);
  ASSERT_FALSE(want.end.empty()) << c.name << ": the level reached no outcome";
  const fs::path cut = freshDataDir(name + "-cut");
  const RunOptions o = optionsFor(c, cut);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    RunOptions k = o;
    const double at = c.killAt;
    k.traceCapture = [at](const std::string& line) {
      if (std::strtod(line.c_str() + 3, nullptr) >= at) ::raise(SIGKILL);
    };
    runHeadless(k);
    ::_exit(3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
  EXPECT_TRUE(outcomeOf(cut).end.empty()) << "killed before its outcome";

  RunOptions r = o;
  if (way == Way::Flag) {
    r.resume = true;
  } else {
    // Started as a player starts the game: the launch scene, then the menu.
    r.scene.clear();
    std::ofstream(r.replayFile, std::ios::trunc) << continueReplay(c);
  }
  std::vector<std::string> trace;
  r.traceCapture = [&](const std::string& l) { trace.push_back(l); };
  testing::internal::CaptureStdout();
  ASSERT_EQ(runHeadless(r), 0);
  const std::string said = testing::internal::GetCapturedStdout();
  EXPECT_NE(said.find("resumed level"), std::string::npos) << said;
  const auto resumed = std::find_if(trace.begin(), trace.end(), [](const std::string& l) { return l.find("] resume level") != std::string::npos; });
  ASSERT_NE(resumed, trace.end());
  if (way == Way::Flag) {
    // The live trace starts at the resume: nothing of the session played again is traced twice.
    EXPECT_EQ(resumed, trace.begin()) << trace.front();
  } else {
    // The menu came first and offered the level; the trace then jumps to the journal's clock.
    EXPECT_NE(std::find_if(trace.begin(), resumed, [](const std::string& l) { return l.find("Continue/Detail \"Level ") != std::string::npos; }), resumed);
  }
  const double resumedAt = std::strtod(resumed->c_str() + 3, nullptr);
  EXPECT_GT(resumedAt, c.killAt - 1.0) << *resumed;
  // The kill line may be an input's own frame, which the journal already holds: the resumed
  // run then goes on from the frame after it.
  EXPECT_LE(resumedAt, c.killAt + 1.0 / 60 + 1e-3);
  // Paused, with the notice over the level.
  EXPECT_NE(std::find_if(resumed, trace.end(), [](const std::string& l) { return l.find("ui text /ResumeNoticeCanvas/Notice/Text \"Resumed") != std::string::npos; }),
            trace.end());
  const Outcome got = outcomeOf(cut);
  EXPECT_EQ(got.end, want.end);
  // The menu on the way arms the start-of-level ad on every visit, and the resumed level did
  // not start again to use it; nothing else differs.
  const std::string armed = "ShowAdOnGameplay=1\n";
  const std::string wantPrefs = way == Way::Flag ? want.prefs : replaceFirst(want.prefs, "ShowAdOnGameplay=0\n", armed);
  EXPECT_EQ(got.prefs, wantPrefs);
  EXPECT_EQ(got.events, want.events);
  fs::remove_all(cut);
  fs::remove_all(whole);
}


// A level with a hazard and a timed level, each resumed both ways.
INSTANTIATE_TEST_SUITE_P(HazardAndTimed, ResumeAfterKill, testing::Combine(testing::Range(0, int(std::size(kCases))), testing::Values(Way::Flag, Way::Continue)),
                         [](const testing::TestParamInfo<ResumeAfterKill::ParamType>& p) {
                           return std::string(kCases[std::get<0>(p.param)].name) + (std::get<1>(p.param) == Way::Flag ? "_flag" : "_continue");
                         });
