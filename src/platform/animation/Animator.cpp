/*
 * Plays a controller's states frame by frame. Each advance begins the state machine if needed,
 * lets one set trigger pick a state, steps the time while sending the events it passes, then runs
 * the IK pass and measures the object's movement. Hooks and event receivers may call back into
 * play, so generation_ rises with each state change and the calling method stops when its saved
 * value no longer matches. Parameters and hooks belong to the controller in built_ and are remade
 * when another one is assigned.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

void FieldCodec<AnimatorControllerAsset>::read(AnimatorControllerAsset& out, const Json& v, LoadContext& ctx,
                                               const std::string& ptr) {
  if (v.is_null()) {
    out = {};
    return;
  }
  if (!v.is_string()) return ctx.error(ptr, "expected " + label() + ", found " + describeJson(v));
  std::string err;
  auto c = AnimationSystem::of(ctx.engine()).controller(v.get<std::string>(), err);
  if (!c) return ctx.error(ptr, err);
  out.path = v.get<std::string>();
  out.controller = std::move(c);
}

void Animator::describe(TypeInfo<Animator>& t) {
  t.field("controller", &Animator::controller)
      .field("speed", &Animator::speed)
      .op("Play", &Animator::Play)
      .op("SetTrigger", &Animator::SetTrigger);
}

std::string Animator::where() const { return "animator on " + object().path(); }

bool Animator::setController(const std::string& path) {
  std::string err;
  auto c = AnimationSystem::of(engine()).controller(path, err);
  if (!c) {
    logError(where() + ": controller not set: " + err);
    return false;
  }
  controller.path = path;
  setController(std::move(c));
  return true;
}

void Animator::setController(std::shared_ptr<const AnimatorController> c) {
  controller.controller = std::move(c);
  rebuild();
}

// Starts over for the current controller: parameters return to their defaults, each state gets its
// own new hook objects, and no state is entered until play or advance calls begin. Raising
// generation_ stops a step that is still running on the old state.
void Animator::rebuild() {
  built_ = ctrl();
  begun_ = false;
  state_ = -1;
  time_ = 0;
  ++generation_;
  params_.clear();
  hooks_.clear();
  if (!built_) return;
  for (auto& p : built_->parameters) params_[p.name] = p;
  auto& sys = AnimationSystem::of(engine());
  hooks_.resize(built_->states.size());
  for (std::size_t i = 0; i < built_->states.size(); ++i)
    for (auto& name : built_->states[i].hooks)
      if (auto h = sys.makeStateHook(name)) hooks_[i].push_back(std::move(h));
}

void Animator::onEnable() {
  // With the same controller nothing is rebuilt, so state, time and parameters survive being
  // disabled and enabled again.
  if (built_ != ctrl()) rebuild();
  tracking_ = false;  // where it was when last shown is no walk
  AnimationSystem::of(engine()).add(*this);
}

void Animator::onDisable() {
  if (auto* s = engine().system<AnimationSystem>()) s->remove(*this);
}

// ---- parameters ------------------------------------------------------------------------

namespace {
bool compatible(AnimatorParameterType have, AnimatorParameterType want) {
  auto boolish = [](AnimatorParameterType t) { return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger; };
  // Bool and Trigger share the field b, so setBool can also set a trigger; Int and Float are not
  // interchangeable.
  return have == want || (boolish(have) && boolish(want));
}
const char* typeWord(AnimatorParameterType t) { return enumNamesOf(static_cast<AnimatorParameterType*>(nullptr))[std::size_t(t)]; }
}  // namespace

AnimatorParameter* Animator::parameter(const std::string& name, AnimatorParameterType type, bool create) {
  auto it = params_.find(name);
  if (it == params_.end()) {
    if (ctrl()) {
      logWarning(where() + ": no parameter \"" + name + "\" in " + ctrl()->file);
      return nullptr;
    }
    if (!create) return nullptr;
    AnimatorParameter p;
    p.name = name;
    p.type = type;
    it = params_.emplace(name, p).first;
  }
  if (!compatible(it->second.type, type)) {
    logWarning(where() + ": parameter \"" + name + "\" is a " + typeWord(it->second.type) + ", not a " + typeWord(type));
    return nullptr;
  }
  return &it->second;
}

const AnimatorParameter* Animator::parameter(const std::string& name, AnimatorParameterType type) const {
  auto it = params_.find(name);
  if (it == params_.end() || !compatible(it->second.type, type)) return nullptr;
  return &it->second;
}

void Animator::setBool(const std::string& name, bool value) {
  if (auto* p = parameter(name, AnimatorParameterType::Bool, true)) p->b = value;
}
bool Animator::getBool(const std::string& name) const {
  auto* p = parameter(name, AnimatorParameterType::Bool);
  return p && p->b;
}
void Animator::setInteger(const std::string& name, int value) {
  if (auto* p = parameter(name, AnimatorParameterType::Int, true)) p->i = value;
}
int Animator::getInteger(const std::string& name) const {
  auto* p = parameter(name, AnimatorParameterType::Int);
  return p ? p->i : 0;
}
void Animator::setFloat(const std::string& name, float value) {
  if (auto* p = parameter(name, AnimatorParameterType::Float, true)) p->f = value;
}
float Animator::getFloat(const std::string& name) const {
  auto* p = parameter(name, AnimatorParameterType::Float);
  return p ? p->f : 0.0f;
}
void Animator::setTrigger(const std::string& name) {
  if (auto* p = parameter(name, AnimatorParameterType::Trigger, true)) p->b = true;
}
void Animator::resetTrigger(const std::string& name) {
  if (auto* p = parameter(name, AnimatorParameterType::Trigger, true)) p->b = false;
}

// ---- states ----------------------------------------------------------------------------

std::string Animator::currentState() const {
  const AnimatorController* c = ctrl();
  if (!c) return {};
  if (state_ >= 0) return c->states[std::size_t(state_)].name;
  // Before the first state is entered, the default state's name is reported.
  return c->states[std::size_t(c->defaultState)].name;
}

const std::vector<std::unique_ptr<StateMachineHook>>& Animator::hooksOf(const std::string& state) const {
  static const std::vector<std::unique_ptr<StateMachineHook>> none;
  const int i = ctrl() ? ctrl()->findState(state) : -1;
  return i >= 0 && std::size_t(i) < hooks_.size() ? hooks_[std::size_t(i)] : none;
}

void Animator::play(const std::string& name, float normalizedTime) {
  const AnimatorController* c = ctrl();
  if (!c) {
    logWarning(where() + ": cannot play \"" + name + "\": no controller");
    return;
  }
  if (built_ != c) rebuild();
  const int i = c->findState(name);
  if (i < 0) {
    logWarning(where() + ": cannot play \"" + name + "\": no such state in " + c->file);
    return;
  }
  // A fraction of 0.5 in a state 2 s long starts at 1 s; a negative value starts at 0.
  const float t = normalizedTime < 0 ? 0 : normalizedTime * c->states[std::size_t(i)].length;
  if (!begun_) return begin(i, t);
  if (i == state_ && normalizedTime < 0) return;
  enter(i, t);
}

void Animator::begin(int firstState, float time) {
  // Set before the hooks run, so a hook that calls play goes straight to enter instead of
  // beginning again. Its choice then wins, because the changed generation skips the enter below.
  begun_ = true;
  const std::uint64_t gen = generation_;
  for (auto& list : hooks_)
    for (auto& h : list) h->onStateMachineEnter(*this);
  if (gen == generation_) enter(firstState, time);
}

// Runs the exit hooks while the old state is still current, then switches and runs the enter
// hooks. If a hook changes state, the nested call has already dealt with the change and this one
// gives up.
void Animator::enter(int state, float time) {
  const int old = state_;
  ++generation_;
  const std::uint64_t gen = generation_;
  if (old >= 0)
    for (auto& h : hooks_[std::size_t(old)]) {
      h->onStateExit(*this);
      if (gen != generation_) return;  // the hook played another state
    }
  state_ = state;
  time_ = time;
  // Entering part way, say at 1 s, leaves fresh_ false, so an event at exactly 1 s does not fire.
  fresh_ = time == 0;
  for (auto& h : hooks_[std::size_t(state)]) {
    h->onStateEnter(*this);
    if (gen != generation_) return;
  }
}

void Animator::advance(float dt) {
  const AnimatorController* c = ctrl();
  if (c) {
    if (built_ != c) rebuild();
    if (!begun_) begin(c->defaultState, 0);
    // A set trigger plays the first state that listens to it, from the start.
    for (std::size_t i = 0; i < c->states.size(); ++i) {
      const std::string& t = c->states[i].trigger;
      if (t.empty()) continue;
      auto it = params_.find(t);
      if (it == params_.end() || !it->second.b) continue;
      // Cleared before entering, so an enter hook may set it again for the next frame. The break
      // limits this to one trigger a frame; others stay set and are taken in state order.
      it->second.b = false;
      enter(int(i), 0);
      break;
    }
    if (state_ >= 0 && isActiveAndEnabled()) step(dt);
  }
  if (isActiveAndEnabled()) {
    ikPass();
    trackMotion(dt);
  }
}

void Animator::trackMotion(float dt) {
  const Vec3 p = object().position();
  if (dt <= 0) {
    // Once tracking, the old position is kept while time stands still, so a move made meanwhile is
    // counted in the next frame that has time.
    if (!tracking_) lastPosition_ = p;
    tracking_ = true;
    return;
  }
  const float moved = tracking_ ? glm::length(Vec2(p.x - lastPosition_.x, p.z - lastPosition_.z)) : 0.0f;
  lastPosition_ = p;
  tracking_ = true;
  // Faster than anything walks: the object was placed (a level start, a respawn), not moved.
  const float measured = moved / dt > 25.0f ? 0.0f : moved / dt;
  if (measured > 0) motion_.travelled += moved;
  // Smoothing that closes a fifth of the gap at 60 frames a second (12 / 60 = 0.2); from 1/12 s
  // upwards it jumps to the measured value.
  motion_.speed += (measured - motion_.speed) * std::min(1.0f, dt * 12.0f);
  auto g = params_.find("Grounded");
  const bool grounded = g == params_.end() || g->second.type != AnimatorParameterType::Bool || g->second.b;
  if (grounded && !motion_.grounded) {
    motion_.lastAirTime = motion_.airTime;
    motion_.groundTime = 0;
  }
  motion_.grounded = grounded;
  if (grounded) {
    motion_.airTime = 0;
    motion_.groundTime += dt;
  } else {
    motion_.airTime += dt;
  }
}

void Animator::step(float dt) {
  const AnimatorController& c = *ctrl();
  const std::uint64_t gen = generation_;
  const AnimatorState& s = c.states[std::size_t(state_)];
  // A negative speed holds the time still instead of running it backwards.
  const float advanceBy = std::max(0.0f, dt * speed * s.speed);
  float from = time_;
  float to = time_ + advanceBy;
  if (s.loop) {
    // A huge step should not spin: at most this many passes through the state per frame.
    for (int pass = 0; pass < 64; ++pass) {
      // With a length of 1 s, going from 0.9 by 0.3 gives 1.2: the first pass fires events in
      // (0.9, 1], the second those in [0, 0.2], and the time ends at 0.2.
      const bool wraps = to >= s.length;
      if (!fireEvents(from, wraps ? s.length : to, fresh_) || gen != generation_) return;
      if (!wraps) break;
      to -= s.length;
      from = 0;
      fresh_ = true;  // the next pass starts again at 0, so events at 0 fire again
    }
    // fmod brings a step that used up all 64 passes back inside the state; the events of the laps
    // it drops do not fire.
    time_ = std::fmod(std::max(0.0f, to), s.length);
    return;
  }
  // The clamp lets events at the very end fire once; afterwards from equals to and the window is
  // empty. Time left over is dropped, so the next state starts at 0.
  to = std::min(to, s.length);
  if (!fireEvents(from, to, fresh_) || gen != generation_) return;
  time_ = to;
  if (to >= s.length && !s.next.empty()) enter(c.findState(s.next), 0);
}

bool Animator::fireEvents(float from, float to, bool fromStart) {
  const std::uint64_t gen = generation_;
  const AnimatorState& s = ctrl()->states[std::size_t(state_)];
  // Cleared before sending, so a state entered by a receiver keeps the fresh_ mark that enter gave
  // it.
  fresh_ = false;
  for (const auto& e : s.events) {
    const bool inWindow = fromStart ? e.time <= to : (e.time > from && e.time <= to);
    if (!inWindow) continue;
    sendEvent(e);
    if (gen != generation_ || !isActiveAndEnabled()) return false;
  }
  return true;
}

// Calls the event's operation on each enabled behaviour of the object that offers it, except the
// animator itself, and stops early if a receiver disables the animator. A call that fails still
// counts as a receiver and logs its own warning.
void Animator::sendEvent(const AnimationEvent& e) {
  int receivers = 0;
  // Components may be added by a receiver: index, and take the count once.
  const auto& comps = object().components();
  const std::size_t n = comps.size();
  for (std::size_t i = 0; i < n && i < comps.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(comps[i].get());
    if (!b || b == this || !b->isActiveAndEnabled()) continue;
    const TypeInfoBase* t = b->typeInfo();
    if (!t || !t->findOp(e.op)) continue;
    ++receivers;
    std::string err;
    if (!t->call(*b, e.op, e.args, err)) logWarning(where() + ": event " + e.op + ": " + err);
    if (!isActiveAndEnabled()) return;
  }
  if (receivers == 0)
    logWarning(where() + ": event \"" + e.op + "\" of state " + currentState() + " in " + ctrl()->file + " has no receiver");
}

void Animator::ikPass() {
  const auto& comps = object().components();
  const std::size_t n = comps.size();
  for (std::size_t i = 0; i < n && i < comps.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(comps[i].get());
    // Only behaviours that declare the IK hook and have started take part.
    if (!b || b == this || !(b->hooks() & HookAnimationIK) || !b->started() || !b->isActiveAndEnabled()) continue;
    b->onAnimationIK();
    if (!isActiveAndEnabled()) return;
  }
}

}  // namespace engine
