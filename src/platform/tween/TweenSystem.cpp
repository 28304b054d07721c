/*
 * Tweens live in one list, each with its object, start value, end value and elapsed time. The
 * start calls read the object's present rotation or scale, build a curve and hand the tween to
 * add(), which gives it an id. Once a frame tweens() advances the list, writes the new values to
 * the objects and drops what has ended. Completion callbacks are gathered while the list is being
 * changed and run only afterwards, both there and in the kill calls.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>  // before tweeny: its headers use the fixed-width types without including it

#include <glm/gtc/constants.hpp>
#include <tweeny/tweeny.h>

#include "platform/core/AccessOptions.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

constexpr float kMaxSeconds = 65.535f;  // tweeny counts a segment in 16-bit duration units (ms)

// Pairs each Ease with its tweeny curve. Both switches below expand this one list, so a new Ease
// needs an entry here; without one easeValue returns the progress unchanged, as for a linear
// curve.
#define PAWRUINS_EASES(X)                                                                          \
  X(Linear, linear) X(InQuad, quadraticIn) X(OutQuad, quadraticOut) X(InOutQuad, quadraticInOut)     \
  X(InCubic, cubicIn) X(OutCubic, cubicOut) X(InOutCubic, cubicInOut) X(InQuart, quarticIn)          \
  X(OutQuart, quarticOut) X(InOutQuart, quarticInOut) X(InQuint, quinticIn) X(OutQuint, quinticOut)  \
  X(InOutQuint, quinticInOut) X(InSine, sinusoidalIn) X(OutSine, sinusoidalOut)                      \
  X(InOutSine, sinusoidalInOut) X(InExpo, exponentialIn) X(OutExpo, exponentialOut)                  \
  X(InOutExpo, exponentialInOut) X(InCirc, circularIn) X(OutCirc, circularOut)                       \
  X(InOutCirc, circularInOut) X(InBounce, bounceIn) X(OutBounce, bounceOut) X(InOutBounce, bounceInOut) \
  X(InElastic, elasticIn) X(OutElastic, elasticOut) X(InOutElastic, elasticInOut) X(InBack, backIn)  \
  X(OutBack, backOut) X(InOutBack, backInOut)

// A 0 -> 1 curve over `ms` milliseconds on the chosen easing.
tweeny::tween<float> makeCurve(Ease ease, std::uint16_t ms) {
  // Callers clamp the length to 1..65535 ms before the 16-bit cast. Without that, 70 s would be
  // 70000 ms and wrap to 4464.
  auto t = tweeny::from(0.0f).to(1.0f).during(ms);
  switch (ease) {
#define PAWRUINS_CASE(E, fn) \
  case Ease::E:              \
    t.via(tweeny::easing::fn); \
    break;
    PAWRUINS_EASES(PAWRUINS_CASE)
#undef PAWRUINS_CASE
  }
  return t;
}

}  // namespace

float easeValue(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
#define PAWRUINS_CASE(E, fn) \
  case Ease::E:              \
    return tweeny::easing::fn.run(t, 0.0f, 1.0f);
    PAWRUINS_EASES(PAWRUINS_CASE)
#undef PAWRUINS_CASE
  }
  return t;
}

enum class TweenKind { LocalRotation, Scale, PunchScale };

// One running tween. Times are in seconds, and elapsed counts within the current pass only, while
// passes counts those already completed.
struct TweenSystem::Tween {
  TweenId id = 0;
  TweenKind kind = TweenKind::Scale;
  Ref<SceneObject> obj;
  Vec3 from{0}, to{0};  // Euler degrees for rotations; the punch vector for punches
  double seconds = 0;
  double elapsed = 0;
  tweeny::tween<float> curve;
  int loops = 1;  // -1 endless
  int passes = 0;
  LoopMode mode = LoopMode::Restart;
  bool paused = false;
  int vibrations = 10;
  float elasticity = 1;
  std::function<void()> onComplete;

  // Passes count from 0, so a Yoyo tween runs forwards on passes 0, 2, 4 and backwards on 1, 3, 5.
  bool backwards() const { return mode == LoopMode::Yoyo && passes % 2 == 1; }

  // Sets the object to the value at progress `p` of the current pass.
  void apply(SceneObject& o, float p, bool exactEnd) {
    // Flipping the progress here also settles where a tween ends. A Yoyo tween with 2 loops
    // finishes on pass 1, where an end progress of 1 becomes 0, and so comes to rest on its start
    // value.
    if (backwards()) p = 1 - p;
    switch (kind) {
      case TweenKind::LocalRotation: {
        // An exact end takes the stored angles directly, so no rounding from the curve is left in
        // the final pose. Otherwise the curve gives the fraction of the way; passing true to seek
        // suppresses tweeny's own callbacks.
        const Vec3 e = exactEnd ? (p >= 1 ? to : from) : from + (to - from) * curve.seek(p, true);
        o.setLocalRotation(quatFromEulerDegrees(e));
        break;
      }
      case TweenKind::Scale:
        o.setLocalScale(exactEnd ? (p >= 1 ? to : from) : from + (to - from) * curve.seek(p, true));
        break;
      case TweenKind::PunchScale: {
        // A punch ends at the scale it began with, whichever way the pass ran.
        if (exactEnd) {
          o.setLocalScale(from);
          break;
        }
        // Swings that fade linearly to nothing; swings to the far side are scaled by the elasticity.
        float swing = std::sin(glm::two_pi<float>() * float(vibrations) * p);
        if (swing < 0) swing *= elasticity;
        // With 10 vibrations, p = 0.025 is the first peak: the sine is 1 and the fade 0.975, so
        // 0.975 of the punch is added. At p = 0.075 the sine is -1, and an elasticity of 0.5 gives
        // -0.5 * 0.925 = -0.4625 of it.
        o.setLocalScale(from + to * (swing * (1 - p)));
        break;
      }
    }
  }
};

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {}
// Defined here because Tween is incomplete in the header, and destroying the list of unique_ptr
// needs the full type.
TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::of(Engine& engine) {
  if (auto* s = engine.system<TweenSystem>()) return *s;
  return *engine.addSystem(std::make_unique<TweenSystem>(engine));
}

// Takes ownership of a tween whose object must be set, as the warning reads its path. Negative
// lengths become 0. Ids start at 1, which leaves 0 free to mean no tween.
TweenId TweenSystem::add(std::unique_ptr<Tween> t) {
  if (t->seconds > kMaxSeconds) {
    logWarning("tween on " + t->obj->path() + ": " + std::to_string(t->seconds) + " s is longer than the longest tween (65.535 s); shortened");
    t->seconds = kMaxSeconds;
  }
  t->seconds = std::max(0.0, t->seconds);
  t->id = ++nextId_;
  const TweenId id = t->id;
  tweens_.push_back(std::move(t));
  return id;
}

double TweenSystem::calm(float seconds) const {
  return AccessOptions::of(engine_).reducedMotion ? double(seconds) * AccessOptions::kCalmTweenStretch : double(seconds);
}

TweenId TweenSystem::tweenLocalRotation(SceneObject* obj, const Vec3& targetEuler, float seconds, Ease ease, bool shortestPath,
                                        std::function<void()> onComplete) {
  if (!obj) {
    logWarning("rotation tween not started: no object given");
    return 0;
  }
  auto t = std::make_unique<Tween>();
  t->kind = TweenKind::LocalRotation;
  t->obj = Ref<SceneObject>(obj);
  t->from = obj->localEulerAngles();
  t->to = targetEuler;
  // Takes the difference within one turn, then brings it into -180..180. From 350 to 10 the
  // remainder is -340, which becomes 20, so the end angle is 370 and the object turns 20 degrees
  // forwards. Without shortestPath the angles are used as given, and 0 to 720 makes two full
  // turns.
  if (shortestPath)
    for (int i = 0; i < 3; ++i) {
      float d = std::fmod(targetEuler[i] - t->from[i], 360.0f);
      if (d > 180) d -= 360;
      if (d < -180) d += 360;
      t->to[i] = t->from[i] + d;
    }
  t->seconds = calm(seconds);
  t->curve = makeCurve(ease, std::uint16_t(std::clamp(std::lround(t->seconds * 1000.0), 1L, 65535L)));
  t->onComplete = std::move(onComplete);
  return add(std::move(t));
}

TweenId TweenSystem::tweenScale(SceneObject* obj, const Vec3& targetScale, float seconds, Ease ease, std::function<void()> onComplete) {
  if (!obj) {
    logWarning("scale tween not started: no object given");
    return 0;
  }
  auto t = std::make_unique<Tween>();
  t->kind = TweenKind::Scale;
  t->obj = Ref<SceneObject>(obj);
  // The start is fixed at the moment of the call. Other tweens of the object keep running; when
  // two set the scale in one frame, the one added later writes last.
  t->from = obj->localScale();
  t->to = targetScale;
  t->seconds = calm(seconds);
  t->curve = makeCurve(ease, std::uint16_t(std::clamp(std::lround(t->seconds * 1000.0), 1L, 65535L)));
  t->onComplete = std::move(onComplete);
  return add(std::move(t));
}

TweenId TweenSystem::punchScale(SceneObject* obj, const Vec3& punch, float seconds, int vibrations, float elasticity, int loops) {
  if (!obj) {
    logWarning("punch tween not started: no object given");
    return 0;
  }
  // A punch only shakes: with reduced motion the object keeps still.
  if (AccessOptions::of(engine_).reducedMotion) return 0;
  auto t = std::make_unique<Tween>();
  t->kind = TweenKind::PunchScale;
  t->obj = Ref<SceneObject>(obj);
  // The scale at the time of the call is the one the punch swings around and returns to.
  t->from = obj->localScale();
  t->to = punch;
  t->seconds = seconds;
  t->vibrations = std::max(1, vibrations);
  t->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  // Zero loops would mean no pass at all, so it is played once. Negative counts are endless.
  t->loops = loops == 0 ? 1 : loops;
  t->curve = makeCurve(Ease::Linear, std::uint16_t(std::clamp(std::lround(seconds * 1000.0), 1L, 65535L)));
  return add(std::move(t));
}

// The pointer stays valid while the list grows, since the list holds pointers to the tweens, but
// not after the tween is erased.
TweenSystem::Tween* TweenSystem::find(TweenId id) const {
  for (auto& t : tweens_)
    if (t->id == id) return t.get();
  return nullptr;
}

// Passes already completed are kept and count towards the new total. An unknown id is ignored.
void TweenSystem::setLoops(TweenId id, int loops, LoopMode mode) {
  if (Tween* t = find(id)) {
    t->loops = loops == 0 ? 1 : loops;
    t->mode = mode;
  }
}

void TweenSystem::pauseAll(SceneObject* obj) {
  // A null object has to match nothing; otherwise it would equal the empty reference of a tween
  // whose object has gone.
  for (auto& t : tweens_)
    if (obj && t->obj.get() == obj) t->paused = true;
}

void TweenSystem::playAll(SceneObject* obj) {
  for (auto& t : tweens_)
    if (obj && t->obj.get() == obj) t->paused = false;
}

// Moves the callback out because the tween is about to be erased. The caller runs it once the list
// is settled.
void TweenSystem::finish(Tween& t, std::vector<std::function<void()>>& callbacks) {
  if (SceneObject* o = t.obj.get()) t.apply(*o, 1, true);
  if (t.onComplete) callbacks.push_back(std::move(t.onComplete));
}

// Completing jumps to the end of the current pass, even for an endless tween; for Yoyo on a
// backward pass that is the start value.
void TweenSystem::killAll(SceneObject* obj, bool complete) {
  if (!obj) return;
  std::vector<std::function<void()>> callbacks;
  std::erase_if(tweens_, [&](const std::unique_ptr<Tween>& t) {
    if (t->obj.get() != obj) return false;
    if (complete) finish(*t, callbacks);
    return true;
  });
  // Run after the erase, since a callback may start or kill tweens and so change the list.
  for (auto& c : callbacks) c();
}

void TweenSystem::kill(TweenId id, bool complete) {
  std::vector<std::function<void()>> callbacks;
  std::erase_if(tweens_, [&](const std::unique_ptr<Tween>& t) {
    if (t->id != id) return false;
    if (complete) finish(*t, callbacks);
    return true;
  });
  for (auto& c : callbacks) c();
}

// A tween stays listed until the next update after its object is destroyed, so the object is
// checked too. A paused tween is still active.
bool TweenSystem::isActive(TweenId id) const {
  const Tween* t = find(id);
  return t && t->obj && !t->obj->destroyed();
}

bool TweenSystem::isPaused(TweenId id) const {
  const Tween* t = find(id);
  return t && t->paused;
}

int TweenSystem::countOf(const SceneObject* obj) const {
  return int(std::count_if(tweens_.begin(), tweens_.end(), [&](auto& t) { return obj && t->obj.get() == obj; }));
}

void TweenSystem::tweens(float dt) {
  // No game code runs inside the loop; completions are called after it, so they may start or
  // kill tweens freely.
  std::vector<std::function<void()>> callbacks;
  std::erase_if(tweens_, [&](const std::unique_ptr<Tween>& ptr) {
    Tween& t = *ptr;
    SceneObject* o = t.obj.get();
    if (!o || o->destroyed()) return true;
    if (t.paused) return false;
    // A negative step counts as no time, so tweens do not run back.
    t.elapsed += std::max(0.0f, dt);
    // Whole passes completed this frame (a long frame may cover several short passes).
    while (t.elapsed >= t.seconds) {
      // With 2 loops, the end of pass 0 gives 1 >= 2 and play goes on; the end of pass 1 gives 2
      // >= 2 and finishes. A negative count never gets here as last.
      const bool last = t.loops >= 0 && t.passes + 1 >= t.loops;
      if (last) {
        finish(t, callbacks);
        return true;
      }
      // Carries the surplus into the next pass. An endless 0.3 s tween stepped by 0.7 s completes
      // two passes and stands 0.1 s into the third.
      t.elapsed -= t.seconds;
      ++t.passes;
      // A zero-length pass uses up no time, so an endless one would never leave this loop. It
      // counts one pass per frame instead.
      if (t.seconds <= 0) break;
    }
    // A zero length would divide 0 by 0, so it is shown at full progress.
    t.apply(*o, t.seconds > 0 ? float(t.elapsed / t.seconds) : 1.0f, false);
    return false;
  });
  for (auto& c : callbacks) c();
}

}  // namespace engine
