/*
 * Plays a text file of timed actions into the engine. load and parse run check over the whole text
 * first, so a mistake is reported with its line before anything is played; the actions are not
 * kept but read again from `source_` one at a time as they fall due. applyDue is the driver: it
 * holds the upcoming action in `next_` until its time has come and hands it to apply, which acts
 * on input, device, preferences or a component directly and passes other actions to the caller's
 * handlers. parseLine serves both passes, so apply may rely on its checks.
 */
#include "app/Replay.h"

#include <cmath>
#include <limits>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/PrefValueText.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UiSystem.h"

namespace {

// One row for each action a replay may contain. The argument limits leave out the time and the
// action's own name, and `usage` is quoted when the count is wrong. An action without a branch of
// its own in apply also needs a handler from the caller.
struct Syntax {
  const char* action;
  int minArgs;
  int maxArgs;
  const char* usage;
};
const Syntax kSyntax[] = {
    {"key-down", 1, 1, "key-down KEY"},
    {"key-up", 1, 1, "key-up KEY"},
    {"key-tap", 1, 1, "key-tap KEY"},
    {"click", 1, 1, "click PATH"},
    {"call", 1, 9, "call TYPE.OPERATION [ARG...]"},
    {"stick", 2, 2, "stick X Y"},
    {"warp", 2, 2, "warp WHO TARGET"},
    {"net", 1, 1, "net online|carrier|offline"},
    {"pref-set", 2, 2, "pref-set KEY VALUE"},
    {"ads", 2, 3, "ads fill KIND RATE | ads fail-display KIND"},
    {"pointer", 3, 4, "pointer X Y down|up|move [FINGER]"},
    {"orbit", 2, 2, "orbit X Y"},
    {"device", 1, 1, "device keyboard|mouse|touch|gamepad"},
};

bool parseNumber(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // The whole word must be a finite number. `out` is written even when this returns false.
  return !s.empty() && end && *end == '\0' && std::isfinite(out);
}

// Judges the shape and not the size: "99999999999" counts as an integer, so that parsePrefInt can
// refuse it as out of range instead of it passing as a float.
bool isInteger(const std::string& s) {
  if (s.empty()) return false;
  std::size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  if (i == s.size()) return false;
  for (; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// One line, at most `limit` bytes before its end; false at the end of the input or for a longer
// line (`tooLong` then set).
bool readLine(std::istream& in, std::string& line, std::size_t limit, bool& tooLong) {
  line.clear();
  tooLong = false;
  // Reading through the buffer leaves the stream's own state flags untouched, so callers go by the
  // return value and `tooLong`.
  std::streambuf* buf = in.rdbuf();
  for (;;) {
    const int c = buf->sbumpc();
    // A last line without a newline still counts as a line if it holds anything.
    if (c == std::char_traits<char>::eof()) return !line.empty();
    if (c == '\n') return true;
    // Tested before the byte is added: a line of exactly `limit` bytes passes, and memory stays
    // bounded whatever the file holds.
    if (line.size() == limit) {
      tooLong = true;
      return false;
    }
    line.push_back(static_cast<char>(c));
  }
}

// Reads one line's action. Empty `why` and false: a blank or comment line.
bool parseLine(std::string line, int n, ReplayAction& a, std::string& why) {
  // A "#" starts a comment anywhere in the line, even in the middle of an argument.
  if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
  std::istringstream words(line);
  std::vector<std::string> w;
  for (std::string x; words >> x;) w.push_back(x);
  if (w.empty()) return false;
  a = ReplayAction{};
  a.line = n;
  // The time must be finite and inside the bounds, so "nan", "-1" and "5s" are refused here.
  if (!parseNumber(w[0], a.time) || a.time < 0 || a.time > Replay::kMaxSeconds) {
    why = "expected the time in seconds first (0 to " + std::to_string(static_cast<long long>(Replay::kMaxSeconds)) + "), found \"" + w[0] + "\"";
    return false;
  }
  if (w.size() < 2) return why = "expected an action after the time", false;
  a.action = w[1];
  a.args.assign(w.begin() + 2, w.end());
  const Syntax* syn = nullptr;
  for (auto& s : kSyntax)
    if (a.action == s.action) syn = &s;
  if (!syn) return why = "unknown action \"" + a.action + "\"", false;
  // With the count settled here, the checks below and apply may index the arguments without
  // testing for them.
  if (int(a.args.size()) < syn->minArgs || int(a.args.size()) > syn->maxArgs)
    return why = std::string("expected \"") + syn->usage + "\"", false;
  double x, y;
  if (a.action == "stick" && (!parseNumber(a.args[0], x) || !parseNumber(a.args[1], y) || std::fabs(x) > 1 || std::fabs(y) > 1))
    return why = "stick takes two numbers from -1 to 1", false;
  if (a.action == "pointer" && (!parseNumber(a.args[0], x) || !parseNumber(a.args[1], y)))
    return why = "pointer takes X and Y in reference-canvas pixels (1920x1080, origin bottom left)", false;
  if (a.action == "pointer" && a.args[2] != "down" && a.args[2] != "up" && a.args[2] != "move")
    return why = "pointer takes down, up or move after X Y, not \"" + a.args[2] + "\"", false;
  if (a.action == "pointer" && a.args.size() == 4 && !isInteger(a.args[3]))
    return why = "pointer takes a finger number last (-1 the mouse), not \"" + a.args[3] + "\"", false;
  if (a.action == "orbit" && (!parseNumber(a.args[0], x) || !parseNumber(a.args[1], y)))
    return why = "orbit takes X and Y in degrees", false;
  if (a.action == "device" && a.args[0] != "keyboard" && a.args[0] != "mouse" && a.args[0] != "touch" && a.args[0] != "gamepad")
    return why = "device takes keyboard, mouse, touch or gamepad, not \"" + a.args[0] + "\"", false;
  if (a.action == "net" && a.args[0] != "online" && a.args[0] != "carrier" && a.args[0] != "offline")
    return why = "net takes online, carrier or offline", false;
  if (a.action == "pref-set") {
    // The same rules as `pawruins prefs set` and `set-float`.
    std::string rule;
    // The shape of the text picks the type: "3" must fit an int, "3.0" is a float, and
    // "3000000000" is refused rather than stored as a float. apply makes the same choice with the
    // same test.
    const bool ok = isInteger(a.args[1]) ? parsePrefInt(a.args[1], rule).has_value() : parsePrefFloat(a.args[1], rule).has_value();
    if (!ok) return why = "pref-set takes a number as VALUE: " + rule, false;
  }
  if (a.action == "call" && a.args[0].find('.') == std::string::npos)
    return why = "call takes TYPE.OPERATION, for example gameManager.OnLevelComplete", false;
  // Starts at 1 because the first argument is the target. Words that are no number pass, as apply
  // hands them on as a bool or a string.
  for (std::size_t k = 1; a.action == "call" && k < a.args.size(); ++k) {
    const std::string& v = a.args[k];
    double d;
    std::string rule;
    if (isInteger(v) && !parsePrefInt(v, rule)) return why = "call ARG " + rule, false;
    // A value such as 1e39 is fine as a double but too large for the float that apply casts it to.
    if (!isInteger(v) && parseNumber(v, d) && !(std::fabs(d) <= std::numeric_limits<float>::max()))
      return why = "call ARG \"" + v + "\" is beyond the range of a number (about 3.4e38)", false;
  }
  return true;
}

}  // namespace

bool Replay::load(const std::string& path, std::string& error) {
  auto in = std::make_unique<std::ifstream>(path, std::ios::binary);
  if (!*in) {
    error = path + ": cannot be read";
    return false;
  }
  // Set before the check, whose messages begin with the file name.
  file_ = path;
  if (!check(*in, error)) return false;
  // Read again from the start as the actions fall due.
  in->clear();
  in->seekg(0);
  if (!*in) {
    error = path + ": cannot be read a second time (not a regular file?)";
    return false;
  }
  // The source is handed over last, so a replay that failed its check has nothing to play.
  source_ = std::move(in);
  return true;
}

bool Replay::parse(const std::string& text, const std::string& fileName, std::string& error) {
  file_ = fileName;
  // The check uses up its stream, so playing gets a fresh one over the same text.
  std::istringstream checked(text);
  if (!check(checked, error)) return false;
  source_ = std::make_unique<std::istringstream>(text);
  return true;
}

bool Replay::check(std::istream& in, std::string& error) {
  source_.reset();
  next_.reset();
  lineNumber_ = 0;
  lastTime_ = 0;
  std::string line;
  std::uintmax_t bytes = 0;
  bool tooLong = false;
  bool any = false;
  for (int n = 1;; ++n) {
    const bool got = readLine(in, line, kMaxLineBytes, tooLong);
    auto fail = [&](const std::string& why) {
      error = file_ + ":" + std::to_string(n) + ": " + why;
      return false;
    };
    if (tooLong) return fail("line longer than " + std::to_string(kMaxLineBytes) + " bytes; a replay line is one short action");
    if (!got) break;
    // The added byte stands for the newline, so a file of empty lines runs into the limit too.
    bytes += line.size() + 1;
    if (bytes > kMaxFileBytes) {
      return fail("the replay is longer than " + std::to_string(kMaxFileBytes >> 20) + " MiB; split it or leave out what it repeats");
    }
    ReplayAction a;
    std::string why;
    if (!parseLine(line, n, a, why)) {
      if (!why.empty()) return fail(why);
      continue;
    }
    // Equal times are allowed and play in file order. `any` exempts the first action, which has
    // nothing before it.
    if (any && a.time < lastTime_)
      return fail("times must not go backwards (the line before is at " + std::to_string(lastTime_) + " s)");
    lastTime_ = a.time;
    any = true;
  }
  return true;
}

std::optional<ReplayAction> Replay::readAction() {
  if (!source_) return std::nullopt;
  std::string line;
  bool tooLong = false;
  bool changed = false;
  while (readLine(*source_, line, kMaxLineBytes, tooLong)) {
    ++lineNumber_;
    ReplayAction a;
    std::string why;
    if (parseLine(line, lineNumber_, a, why)) return a;
    // The same line passed the check at load, so a complaint now means that the text is no longer
    // the one checked.
    if (!why.empty()) {
      changed = true;
      break;
    }
  }
  // An overlong line ends the loop before it is counted, hence the extra 1 in its line number.
  if (changed || tooLong || source_->bad())
    engine::logError(file_ + ":" + std::to_string(lineNumber_ + (tooLong ? 1 : 0)) +
                     ": the replay changed while it was played; its remaining actions are skipped");
  // Dropping the source makes later calls return at once, so the error is logged a single time.
  source_.reset();
  return std::nullopt;
}

int Replay::applyDue(engine::Engine& engine, double realTime, const ReplayHandlers& handlers) {
  // Keys tapped during the previous call go up before anything new is applied. A tap is therefore
  // held from one call to the next, and a second tap of the same key becomes a new press.
  for (auto& k : releaseNextFrame_) engine.input().releaseKey(k);
  releaseNextFrame_.clear();
  int applied = 0;
  for (;;) {
    if (!next_) next_ = readAction();
    // The small allowance absorbs rounding in a summed clock: 0.7 + 0.1 comes out just below 0.8,
    // and an action at 0.8 should not wait another frame for that. An action that is not due stays
    // in `next_`.
    if (!next_ || next_->time > realTime + 1e-9) break;
    // The observer hears of an action before it takes effect, and also of one that apply then
    // reports as failed.
    if (observer_) observer_(realTime, *next_);
    apply(engine, *next_, handlers);
    next_.reset();
    ++applied;
  }
  return applied;
}

// Drops the actions up to and including `realTime` without applying them or telling the observer.
// It uses the same allowance as applyDue, so no action falls between the two.
void Replay::skipTo(double realTime) {
  for (;;) {
    if (!next_) next_ = readAction();
    if (!next_ || next_->time > realTime + 1e-9) return;
    next_.reset();
  }
}

// Carries out a single action. A failure is logged with its line in the replay and the action is
// given up, but the replay goes on.
void Replay::apply(engine::Engine& engine, const ReplayAction& a, const ReplayHandlers& handlers) {
  auto report = [&](const std::string& why) {
    engine::logError(file_ + ":" + std::to_string(a.line) + ": " + a.action + ": " + why);
  };
  auto& in = engine.input();
  // As in the window, prompts follow the device: keys are the keyboard's, a click is a tap.
  if (a.action.rfind("key-", 0) == 0) in.setLastDevice(engine::InputDevice::Keyboard);
  if (a.action == "click") in.setLastDevice(engine::InputDevice::Touch);
  // As in the window: the back key closes the panel on top before the game hears it.
  if ((a.action == "key-down" || a.action == "key-tap") && a.args[0] == "Escape" && engine::UiHits::back(engine)) return;
  if (a.action == "key-down") {
    in.pressKey(a.args[0]);
  } else if (a.action == "key-up") {
    in.releaseKey(a.args[0]);
  } else if (a.action == "key-tap") {
    in.pressKey(a.args[0]);
    releaseNextFrame_.push_back(a.args[0]);
  } else if (a.action == "net") {
    const std::string& v = a.args[0];
    // The check let through three words, so the last case stands for "online".
    engine.device().setReachability(v == "offline"   ? engine::Reachability::NotReachable
                                    : v == "carrier" ? engine::Reachability::Carrier
                                                     : engine::Reachability::LocalNetwork);
  } else if (a.action == "pref-set") {
    std::string unused;  // checked when the replay was loaded
    if (isInteger(a.args[1]))
      engine.prefs().setInt(a.args[0], parsePrefInt(a.args[1], unused).value_or(0));
    else
      engine.prefs().setFloat(a.args[0], parsePrefFloat(a.args[1], unused).value_or(0));
  } else if (a.action == "call") {
    const std::string& target = a.args[0];
    // Split at the first dot: "gameManager.OnLevelComplete" gives the type "gameManager" and the
    // operation "OnLevelComplete".
    const auto dot = target.find('.');
    const std::string type = target.substr(0, dot), op = target.substr(dot + 1);
    engine::Component* found = nullptr;
    // The first match in root order receives the call when several behaviours share the type.
    // Destroyed objects may still be listed and are passed over.
    for (auto& r : engine.roots()) {
      std::vector<engine::Behaviour*> all;
      r->getComponentsInChildren(all, false);
      for (auto* b : all)
        if (b->typeName() == type && !b->object().destroyed()) {
          found = b;
          break;
        }
      if (found) break;
    }
    if (!found) return report("no live behaviour of type " + type);
    std::vector<engine::OpArg> args;
    for (std::size_t k = 1; k < a.args.size(); ++k) {
      const std::string& v = a.args[k];
      double d;
      std::string unused;  // checked when the replay was loaded
      // The order of the tests decides the type: 5 is an int, 5.0 a float, true a bool and
      // anything else a string. Quotes force a string, so "5" in quotes arrives as the text 5;
      // they cannot hold a space, because the line was already split into words.
      if (isInteger(v))
        args.push_back(engine::OpArg::ofInt(parsePrefInt(v, unused).value_or(0)));
      else if (parseNumber(v, d))
        args.push_back(engine::OpArg::ofFloat(float(d)));
      else if (v == "true" || v == "false")
        args.push_back(engine::OpArg::ofBool(v == "true"));
      else
        args.push_back(engine::OpArg::ofString(v.size() >= 2 && v.front() == '"' && v.back() == '"' ? v.substr(1, v.size() - 2) : v));
    }
    std::string err;
    if (!found->typeInfo()->call(*found, op, args, err)) report(err);
  } else if (a.action == "stick") {
    in.setStick({float(std::atof(a.args[0].c_str())), float(std::atof(a.args[1].c_str()))});
  } else if (a.action == "device") {
    const std::string& d = a.args[0];
    in.setLastDevice(d == "keyboard" ? engine::InputDevice::Keyboard
                     : d == "mouse"  ? engine::InputDevice::Mouse
                     : d == "touch"  ? engine::InputDevice::Touch
                                     : engine::InputDevice::Gamepad);
  } else {
    // The actions without a branch above, such as "click", "warp" and "pointer", end up here. A
    // handler answers with an empty string for success or with the reason for failure.
    auto it = handlers.byAction.find(a.action);
    if (it == handlers.byAction.end()) return report("not available yet");
    const std::string err = it->second(engine, a.args);
    if (!err.empty()) report(err);
  }
}
