/*
 * Turns a controller's JSON into states, events and parameters, reporting problems with their JSON
 * pointer. Where it can, it goes on after a problem, so one run can report several; a wrong
 * container type ends that part at once. States are read first, and links by name to other states,
 * trigger parameters and the default state are checked once the lists they need are complete.
 * After a false result the output may be half filled and is not to be used.
 */
#include "platform/animation/AnimatorController.h"
#include "platform/core/JsonChecks.h"
#include "platform/core/JsonNumbers.h"

#include <algorithm>

namespace engine {

// State indexes are positions in this list; -1 stands for no match.
int AnimatorController::findState(const std::string& name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return int(i);
  return -1;
}

const AnimatorParameter* AnimatorController::findParameter(const std::string& name) const {
  for (auto& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

namespace {

using Report = JsonReport;

bool readArg(const Json& a, AnimationEvent& e, const std::string& ptr, const Report& report) {
  // A single value becomes a one-element argument list; an event without "arg" is left with its
  // default args.
  if (OpArg arg; readOpArg(a, arg)) {
    e.args = {std::move(arg)};
    return true;
  }
  report(ptr, "expected an integer, number, text or true/false, found " + describeJson(a));
  return false;
}

bool readParameter(const Json& j, AnimatorParameter& p, const std::string& ptr, const Report& report) {
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string() || !j.contains("type") || !j["type"].is_string()) {
    report(ptr, "expected {\"name\": ..., \"type\": \"float|int|bool|trigger\", \"default\": ...}, found " + describeJson(j));
    return false;
  }
  bool ok = onlyKnownKeys(j, {"name", "type", "default"}, ptr, report);
  p.name = j["name"].get<std::string>();
  const std::string type = j["type"].get<std::string>();
  auto names = enumNamesOf(static_cast<AnimatorParameterType*>(nullptr));
  auto it = std::find(names.begin(), names.end(), type);
  if (it == names.end()) {
    report(ptr + "/type", "expected one of \"float\" \"int\" \"bool\" \"trigger\", found \"" + type + "\"");
    return false;
  }
  // The position in the name list is the enum value, so the names must keep the enum's order.
  p.type = AnimatorParameterType(it - names.begin());
  // Without a default the parameter keeps the struct's own initial value.
  if (!j.contains("default")) return ok;
  const Json& d = j["default"];
  const std::string dp = ptr + "/default";
  switch (p.type) {
    case AnimatorParameterType::Float:
      if (!jsonFloat(d)) return report(dp, "expected a number, found " + describeJson(d)), false;
      p.f = *jsonFloat(d);
      break;
    case AnimatorParameterType::Int:
      // A fraction such as 2.5 is refused here rather than rounded.
      if (!d.is_number_integer() || !jsonInt(d)) return report(dp, "expected a 32-bit integer, found " + describeJson(d)), false;
      p.i = *jsonInt(d);
      break;
    case AnimatorParameterType::Bool:
    case AnimatorParameterType::Trigger:
      if (!d.is_boolean()) return report(dp, "expected true or false, found " + describeJson(d)), false;
      p.b = d.get<bool>();
      break;
  }
  return ok;
}

bool readState(const Json& j, AnimatorState& s, const std::string& ptr, const std::function<bool(const std::string&)>& hookKnown,
               const Report& report) {
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
    report(ptr, "expected a state {\"name\": ..., \"length\": seconds, ...}, found " + describeJson(j));
    return false;
  }
  bool ok = onlyKnownKeys(j, {"name", "length", "loop", "speed", "next", "trigger", "events", "hooks"}, ptr, report);
  s.name = j["name"].get<std::string>();
  // An absent key leaves the field at its default. A bad value is reported and clears ok, but the
  // other keys are still read.
  auto number = [&](const char* key, float& out, bool positive) {
    if (!j.contains(key)) return;
    const Json& v = j[key];
    const auto f = jsonFloat(v);
    if (!f || (positive && *f <= 0)) {
      report(ptr + "/" + key, std::string("expected ") + (positive ? "a positive number" : "a number") + ", found " + describeJson(v));
      ok = false;
      return;
    }
    out = *f;
  };
  auto text = [&](const char* key, std::string& out) {
    if (!j.contains(key)) return;
    if (!j[key].is_string()) {
      report(ptr + "/" + key, "expected a text, found " + describeJson(j[key]));
      ok = false;
      return;
    }
    out = j[key].get<std::string>();
  };
  // Read before the events, whose times are checked against it. It must be above zero because a
  // looping state subtracts it on each pass and uses it as the divisor of fmod.
  number("length", s.length, true);
  number("speed", s.speed, false);
  text("next", s.next);
  text("trigger", s.trigger);
  if (j.contains("loop")) {
    if (!j["loop"].is_boolean()) {
      report(ptr + "/loop", "expected true or false, found " + describeJson(j["loop"]));
      ok = false;
    } else {
      s.loop = j["loop"].get<bool>();
    }
  }
  if (j.contains("events")) {
    const Json& ev = j["events"];
    if (!ev.is_array()) {
      report(ptr + "/events", "expected an array of {\"time\": seconds, \"op\": \"Name\", \"arg\": value}");
      return false;
    }
    for (std::size_t i = 0; i < ev.size(); ++i) {
      const std::string ep = ptr + "/events/" + std::to_string(i);
      const Json& e = ev[i];
      if (!e.is_object() || !e.contains("time") || !jsonFloat(e["time"]) || !e.contains("op") || !e["op"].is_string()) {
        report(ep, "expected {\"time\": seconds, \"op\": \"Name\", \"arg\": value}, found " + describeJson(e));
        ok = false;
        continue;
      }
      // The call stands before && ok so that it runs, and reports, even after an earlier failure.
      ok = onlyKnownKeys(e, {"time", "op", "arg"}, ep, report) && ok;
      AnimationEvent a;
      a.time = *jsonFloat(e["time"]);
      a.op = e["op"].get<std::string>();
      // In a state 2 s long, 2.0 is accepted and fires when the end is reached, while 2.5 could
      // not be reached and is refused.
      if (a.time < 0 || a.time > s.length) {
        report(ep + "/time", "expected a time within the state (0 to " + std::to_string(s.length) + " s), found " + describeJson(e["time"]));
        ok = false;
      }
      if (e.contains("arg")) ok = readArg(e["arg"], a, ep + "/arg", report) && ok;
      s.events.push_back(std::move(a));
    }
    // The animator fires events in list order, so they are sorted by time; the stable sort keeps
    // file order for events at the same time.
    std::stable_sort(s.events.begin(), s.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
  }
  if (j.contains("hooks")) {
    const Json& h = j["hooks"];
    if (!h.is_array()) {
      report(ptr + "/hooks", "expected an array of state hook type names, found " + describeJson(h));
      return false;
    }
    // Unknown names are caught here because the animator's rebuild skips a hook it cannot make
    // without a message.
    for (std::size_t i = 0; i < h.size(); ++i) {
      const std::string hp = ptr + "/hooks/" + std::to_string(i);
      if (!h[i].is_string()) {
        report(hp, "expected a state hook type name, found " + describeJson(h[i]));
        ok = false;
      } else if (!hookKnown(h[i].get<std::string>())) {
        report(hp, "unknown state hook type \"" + h[i].get<std::string>() + "\"");
        ok = false;
      } else {
        s.hooks.push_back(h[i].get<std::string>());
      }
    }
  }
  return ok;
}

}  // namespace

// Expects an empty out, since states and parameters are appended and state names already in it
// would count as duplicates.
bool parseAnimatorController(const Json& j, AnimatorController& out, const std::function<bool(const std::string&)>& hookKnown,
                             const Report& report) {
  // At least one state is required, so that defaultState has something to point at.
  if (!j.is_object() || !j.contains("states") || !j["states"].is_array() || j["states"].empty()) {
    report("", "expected an object with a non-empty array \"states\"");
    return false;
  }
  bool ok = onlyKnownKeys(j, {"states", "parameters", "defaultState", "comment"}, "", report);
  const Json& states = j["states"];
  for (std::size_t i = 0; i < states.size(); ++i) {
    AnimatorState s;
    const std::string ptr = "/states/" + std::to_string(i);
    ok = readState(states[i], s, ptr, hookKnown, report) && ok;
    // Checked before the push, so the state is compared with the earlier ones only and does not
    // match itself.
    if (out.findState(s.name) >= 0) {
      report(ptr + "/name", "a second state named \"" + s.name + "\"");
      ok = false;
    }
    out.states.push_back(std::move(s));
  }
  // A state may name one that comes later in the file, so this waits until all are read.
  for (std::size_t i = 0; i < out.states.size(); ++i)
    if (!out.states[i].next.empty() && out.findState(out.states[i].next) < 0) {
      report("/states/" + std::to_string(i) + "/next", "no state named \"" + out.states[i].next + "\"");
      ok = false;
    }
  if (j.contains("parameters")) {
    const Json& ps = j["parameters"];
    if (!ps.is_array()) {
      report("/parameters", "expected an array of parameters, found " + describeJson(ps));
      return false;
    }
    for (std::size_t i = 0; i < ps.size(); ++i) {
      AnimatorParameter p;
      ok = readParameter(ps[i], p, "/parameters/" + std::to_string(i), report) && ok;
      out.parameters.push_back(std::move(p));
    }
  }
  // An empty trigger means the state is not started by one. A bool parameter is refused here,
  // although the animator's setters treat the two types alike.
  for (std::size_t i = 0; i < out.states.size(); ++i) {
    const std::string& t = out.states[i].trigger;
    if (t.empty()) continue;
    const AnimatorParameter* p = out.findParameter(t);
    if (!p || p->type != AnimatorParameterType::Trigger) {
      report("/states/" + std::to_string(i) + "/trigger", "no trigger parameter named \"" + t + "\"");
      ok = false;
    }
  }
  if (j.contains("defaultState")) {
    const Json& d = j["defaultState"];
    // Anything but text gives -1 and so falls into the same error as an unknown name.
    const int idx = d.is_string() ? out.findState(d.get<std::string>()) : -1;
    if (idx < 0) {
      report("/defaultState", "expected the name of a state, found " + describeJson(d));
      ok = false;
    } else {
      out.defaultState = idx;
    }
  }
  return ok;
}

}  // namespace engine
