// The replay language: bad lines are reported with their line number; actions apply on time.
#include <gtest/gtest.h>

#include "app/Replay.h"
#include "platform/prefs/PrefsStore.h"
#include "support/TestEngine.h"

// Parsing alone has to catch these, as no engine exists here to run an action.
TEST(Replay, BadLinesAreReportedWithTheirLineNumber) {
  struct Case {
    // A std::string rather than a literal, because one case builds a line of over 5000 characters.
    std::string text;
    const char* expected;
  };
  const Case cases[] = {
      {"# intro\n1 key-tap Escape\nsoon key-tap Escape\n", "r.txt:3: expected the time in seconds first"},
      {"1 jump\n", "r.txt:1: unknown action \"jump\""},
      {"\n\n2 stick 1\n", "r.txt:3: expected \"stick X Y\""},
      {"1 net maybe\n", "r.txt:1: net takes online, carrier or offline"},
      {"2 key-down W\n1 key-up W\n", "r.txt:2: times must not go backwards"},
      {"1 call gameManager\n", "r.txt:1: call takes TYPE.OPERATION"},
      {"1 pref-set Cash lots\n", "r.txt:1: pref-set takes a number"},
      // Values follow the rules of `pawruins prefs set`: no wrapping through atoi, no inf in a key.
      {"1 pref-set Cash 99999999999\n", "r.txt:1: pref-set takes a number as VALUE: \"99999999999\" is out of range"},
      {"1 pref-set Speed 1e40\n", "r.txt:1: pref-set takes a number as VALUE: \"1e40\" is not a usable number"},
      {"1 call gameManager.Go 99999999999\n", "r.txt:1: call ARG \"99999999999\" is out of range"},
      {"1 call gameManager.Go 1e300\n", "r.txt:1: call ARG \"1e300\" is beyond the range"},
      {"1 call gameManager.OnCheckPoint 5 99999999999\n", "r.txt:1: call ARG \"99999999999\" is out of range"},
      {"1e308 key-tap Escape\n", "r.txt:1: expected the time in seconds first (0 to 1000000)"},
      {"1 stick 1e300 0\n", "r.txt:1: stick takes two numbers from -1 to 1"},
      {"1 key-tap Escape\n2 click /A" + std::string(5000, 'a') + "\n", "r.txt:2: line longer than 4096 bytes"},
      {"1 pointer 260 down\n", "r.txt:1: expected \"pointer X Y down|up|move [FINGER]\""},
      {"1 pointer 260 260 down thumb\n", "r.txt:1: pointer takes a finger number last (-1 the mouse), not \"thumb\""},
      {"1 orbit 5\n", "r.txt:1: expected \"orbit X Y\""},
      {"1 orbit left 5\n", "r.txt:1: orbit takes X and Y in degrees"},
      {"1 device joystick\n", "r.txt:1: device takes keyboard, mouse, touch or gamepad, not \"joystick\""},
      {"1 pointer left 260 down\n", "r.txt:1: pointer takes X and Y in reference-canvas pixels"},
      {"1 pointer 260 260 tap\n", "r.txt:1: pointer takes down, up or move after X Y, not \"tap\""},
  };
  for (const auto& c : cases) {
    // A new Replay for each case keeps the times of one text from affecting the order check of the
    // next.
    Replay r;
    std::string err;
    EXPECT_FALSE(r.parse(c.text, "r.txt", err)) << c.text;
    // Looks for a part of the message, since several expected texts stop before its end.
    EXPECT_NE(err.find(c.expected), std::string::npos) << "got: " << err;
  }
}

TEST(Replay, ActionsApplyWhenTheirTimeComes) {
  testing_support::TestEngine t;
  // Gives "call Recorder.Ping" an object to act on; the ping shows up in the engine's log as
  // "r:ping".
  auto* rec = t.recorder(t.engine.createObject("R"), "r");
  (void)rec;
  Replay r;
  std::string err;
  ASSERT_TRUE(r.parse("0.5 call Recorder.Ping\n1 key-tap Escape\n1 net offline\n1.5 pref-set Cash 250\n", "r.txt", err)) << err;
  ReplayHandlers none;
  bool sawPress = false, sawRelease = false;
  // 120 frames of 1/60 s make two seconds, enough to pass the last action at 1.5.
  for (int f = 0; f < 120; ++f) {
    // Actions are applied before the frame runs, so the press can be seen between this call and
    // frame().
    r.applyDue(t.engine, t.engine.time().realTime(), none);
    sawPress = sawPress || t.engine.input().keyPressed("Escape");
    t.engine.frame(1.0 / 60);
    // The key is also up before the tap, so a release counts once a press has been seen.
    sawRelease = sawRelease || (sawPress && !t.engine.input().key("Escape"));
  }
  // applyDue runs 120 times but the ping must come once: an action that was applied is not
  // repeated on later frames.
  EXPECT_EQ(std::count(t.log.begin(), t.log.end(), "r:ping"), 1);
  EXPECT_TRUE(sawPress && sawRelease) << "key-tap presses in one frame and releases in the next";
  EXPECT_FALSE(t.engine.device().online());
  EXPECT_EQ(t.engine.prefs().getInt("Cash"), 250);
}

// An endless device file is refused at its first overlong line instead of being read whole.
TEST(Replay, EndlessInputIsRefusedWithoutReadingItAll) {
  Replay r;
  std::string err;
  // /dev/zero gives NUL bytes without end and no newline, so the first line would never finish;
  // load() can return just because of the length limit.
  EXPECT_FALSE(r.load("/dev/zero", err));
  EXPECT_NE(err.find("/dev/zero:1: line longer than 4096 bytes"), std::string::npos) << err;
}

namespace {
// Operations with two parameters each, one pair of the same type and one mixed, which record what
// they were given.
class Hooks : public engine::Behaviour {
 public:
  std::vector<std::string> calls;
  void OnCheckPoint(int total, int cleared) { calls.push_back(std::to_string(total) + " / " + std::to_string(cleared)); }
  void Leave(const std::string& scene, float wait) { calls.push_back(scene + " " + std::to_string(wait)); }
  static void describe(engine::TypeInfo<Hooks>& t) { t.op("OnCheckPoint", &Hooks::OnCheckPoint).op("Leave", &Hooks::Leave); }
};
}  // namespace

TEST(Replay, CallGivesEachArgumentInOrderAndReportsOnesThatDoNotFit) {
  testing_support::TestEngine t;
  t.engine.types().add<Hooks>("Hooks");
  auto* hooks = t.engine.createObject("H")->addComponent<Hooks>();
  std::vector<std::string> traced;
  // applyDue is given no error string here, so the refused call is looked for in the trace. The
  // capture has to be in place before the actions run.
  t.engine.trace().setCapture([&](const std::string& l) { traced.push_back(l); });
  Replay r;
  std::string err;
  // The third line lacks an argument yet parses, because parse() has no engine to ask what
  // Hooks.OnCheckPoint takes. Whether arguments fit is decided when the call is made.
  ASSERT_TRUE(r.parse("0 call Hooks.OnCheckPoint 5 2\n0 call Hooks.Leave \"02_MainMenu\" 1.5\n0 call Hooks.OnCheckPoint 5\n", "r.txt", err))
      << err;
  ReplayHandlers none;
  // All three actions are due at time 0, so one call applies them in file order.
  r.applyDue(t.engine, 0.0, none);
  // The quotes around 02_MainMenu are not part of the value, and the misfit call adds no entry.
  EXPECT_EQ(hooks->calls, (std::vector<std::string>{"5 / 2", "02_MainMenu 1.500000"}));
  bool reported = false;
  for (const auto& l : traced) reported = reported || l.find("Hooks.OnCheckPoint takes an integer and an integer, given an integer") != std::string::npos;
  EXPECT_TRUE(reported) << testing::PrintToString(traced);
}
