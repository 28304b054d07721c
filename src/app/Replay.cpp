#include "app/Replay.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UiSystem.h"

namespace {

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
    {"call", 1, 2, "call TYPE.OPERATION [ARG]"},
    {"stick", 2, 2, "stick X Y"},
    {"warp", 2, 2, "warp WHO TARGET"},
    {"net", 1, 1, "net online|carrier|offline"},
    {"pref-set", 2, 2, "pref-set KEY VALUE"},
    {"ads", 2, 3, "ads fill KIND RATE | ads fail-display KIND"},
    {"pointer", 3, 3, "pointer X Y down|up|move"},
};

bool parseNumber(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end && *end == '\0';
}

bool isInteger(const std::string& s) {
  if (s.empty()) return false;
  std::size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  if (i == s.size()) return false;
  for (; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

}  // namespace

bool Replay::load(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return parse(ss.str(), path, error);
}

bool Replay::parse(const std::string& text, const std::string& fileName, std::string& error) {
  actions_.clear();
  next_ = 0;
  file_ = fileName;
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string x; words >> x;) w.push_back(x);
    if (w.empty()) continue;
    auto fail = [&](const std::string& why) {
      error = fileName + ":" + std::to_string(n) + ": " + why;
      return false;
    };
    ReplayAction a;
    a.line = n;
    if (!parseNumber(w[0], a.time) || a.time < 0)
      return fail("expected the time in seconds first, found \"" + w[0] + "\"");
    if (w.size() < 2) return fail("expected an action after the time");
    a.action = w[1];
    a.args.assign(w.begin() + 2, w.end());
    const Syntax* syn = nullptr;
    for (auto& s : kSyntax)
      if (a.action == s.action) syn = &s;
    if (!syn) return fail("unknown action \"" + a.action + "\"");
    if (int(a.args.size()) < syn->minArgs || int(a.args.size()) > syn->maxArgs)
      return fail(std::string("expected \"") + syn->usage + "\"");
    double tmp;
    if (a.action == "stick" && (!parseNumber(a.args[0], tmp) || !parseNumber(a.args[1], tmp)))
      return fail("stick takes two numbers from -1 to 1");
    if (a.action == "net" && a.args[0] != "online" && a.args[0] != "carrier" && a.args[0] != "offline")
      return fail("net takes online, carrier or offline");
    if (a.action == "pref-set" && !parseNumber(a.args[1], tmp)) return fail("pref-set takes a number as VALUE");
    if (a.action == "call" && a.args[0].find('.') == std::string::npos)
      return fail("call takes TYPE.OPERATION, for example gameManager.OnLevelComplete");
    if (!actions_.empty() && a.time < actions_.back().time)
      return fail("times must not go backwards (the line before is at " + std::to_string(actions_.back().time) + " s)");
    actions_.push_back(std::move(a));
  }
  return true;
}

int Replay::applyDue(engine::Engine& engine, double realTime, const ReplayHandlers& handlers) {
  for (auto& k : releaseNextFrame_) engine.input().releaseKey(k);
  releaseNextFrame_.clear();
  int applied = 0;
  while (next_ < actions_.size() && actions_[next_].time <= realTime + 1e-9) {
    apply(engine, actions_[next_], handlers);
    ++next_;
    ++applied;
  }
  return applied;
}

void Replay::apply(engine::Engine& engine, const ReplayAction& a, const ReplayHandlers& handlers) {
  auto report = [&](const std::string& why) {
    engine::logError(file_ + ":" + std::to_string(a.line) + ": " + a.action + ": " + why);
  };
  auto& in = engine.input();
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
    engine.device().setReachability(v == "offline"   ? engine::Reachability::NotReachable
                                    : v == "carrier" ? engine::Reachability::Carrier
                                                     : engine::Reachability::LocalNetwork);
  } else if (a.action == "pref-set") {
    if (isInteger(a.args[1]))
      engine.prefs().setInt(a.args[0], std::atoi(a.args[1].c_str()));
    else
      engine.prefs().setFloat(a.args[0], float(std::atof(a.args[1].c_str())));
  } else if (a.action == "call") {
    const std::string& target = a.args[0];
    const auto dot = target.find('.');
    const std::string type = target.substr(0, dot), op = target.substr(dot + 1);
    engine::Component* found = nullptr;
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
    engine::OpArg arg;
    engine::ArgKind kind = engine::ArgKind::None;
    if (a.args.size() == 2) {
      const std::string& v = a.args[1];
      double d;
      if (isInteger(v)) {
        kind = engine::ArgKind::Int;
        arg.i = std::atoi(v.c_str());
      } else if (parseNumber(v, d)) {
        kind = engine::ArgKind::Float;
        arg.f = float(d);
      } else if (v == "true" || v == "false") {
        kind = engine::ArgKind::Bool;
        arg.b = v == "true";
      } else {
        kind = engine::ArgKind::String;
        arg.s = v.size() >= 2 && v.front() == '"' && v.back() == '"' ? v.substr(1, v.size() - 2) : v;
      }
    }
    std::string err;
    if (!found->typeInfo()->call(*found, op, arg, kind, err)) report(err);
  } else if (a.action == "stick") {
    in.setStick({float(std::atof(a.args[0].c_str())), float(std::atof(a.args[1].c_str()))});
  } else {
    auto it = handlers.byAction.find(a.action);
    if (it == handlers.byAction.end()) return report("not available yet");
    const std::string err = it->second(engine, a.args);
    if (!err.empty()) report(err);
  }
}
