/*
 * Plays a parsed cutscene on scene objects. play resolves the target of each track once and
 * applies the keys at time 0; advance moves the time on, and apply catches up by sampling
 * transform tracks and firing each due discrete key once, tracked by nextKey. Both play and stop
 * change playback_, which is how apply notices that a key it fired has ended or restarted the run
 * it was working on.
 */
#include "platform/cutscene/CutsceneDirector.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/cutscene/CutsceneSystem.h"
#include "platform/ui/Widgets.h"

namespace engine {

void FieldCodec<CutsceneAsset>::read(CutsceneAsset& out, const Json& v, LoadContext& ctx, const std::string& ptr) {
  // Null clears the asset; on an error `out` keeps its former value.
  if (v.is_null()) {
    out = {};
    return;
  }
  if (!v.is_string()) return ctx.error(ptr, "expected " + label() + ", found " + describeJson(v));
  std::string err;
  auto c = CutsceneSystem::of(ctx.engine()).cutscene(v.get<std::string>(), err);
  if (!c) return ctx.error(ptr, err);
  out.path = v.get<std::string>();
  out.cutscene = std::move(c);
}

void CutsceneDirector::describe(TypeInfo<CutsceneDirector>& t) {
  t.field("cutscene", &CutsceneDirector::cutscene)
      .field("playOnAwake", &CutsceneDirector::playOnAwake)
      .field("onEnd", &CutsceneDirector::onEnd)
      .field("root", &CutsceneDirector::root)
      .op("Play", &CutsceneDirector::Play)
      .op("Stop", &CutsceneDirector::Stop);
}

std::string CutsceneDirector::where() const { return "cutscene director on " + object().path(); }

bool CutsceneDirector::setCutscene(const std::string& path) {
  std::string err;
  auto c = CutsceneSystem::of(engine()).cutscene(path, err);
  if (!c) {
    logError(where() + ": cutscene not set: " + err);
    return false;
  }
  // Reached only once the new file has loaded, so a failed load leaves the current cutscene
  // playing. Stopping comes before the swap because running_ was built for the old tracks.
  stop();
  cutscene = {path, std::move(c)};
  return true;
}

void CutsceneDirector::onEnable() {
  CutsceneSystem::of(engine()).add(*this);
  // Only the first enable can start playback; switching the object off and on again does not
  // replay the cutscene.
  if (!awoken_) {
    awoken_ = true;
    if (playOnAwake) play();
  }
}

void CutsceneDirector::onDisable() {
  if (auto* s = engine().system<CutsceneSystem>()) s->remove(*this);
}

SceneObject* CutsceneDirector::resolve(const std::string& path) {
  if (!path.empty() && path[0] == '/') return engine().findObject(path);
  // Relative paths start at `root`, or at the director's own object when `root` is not set.
  SceneObject* base = root ? root.get() : &object();
  return path.empty() ? base : base->findPath(path);
}

void CutsceneDirector::play() {
  if (!cutscene.valid()) {
    logWarning(where() + ": nothing to play: no cutscene set");
    return;
  }
  const Cutscene& c = *cutscene.cutscene;
  ++playback_;
  running_.assign(c.tracks.size(), {});
  for (std::size_t i = 0; i < c.tracks.size(); ++i) {
    SceneObject* o = resolve(c.tracks[i].target);
    if (!o) logWarning(where() + ": track " + c.file + " " + c.tracks[i].pointer + " skipped: no object at \"" + c.tracks[i].target + "\"");
    // A missing target still fills its slot, because running_ and the tracks share their indexes.
    running_[i].target = Ref<SceneObject>(o);
  }
  time_ = 0;
  // Set before apply, so that a key at time 0 that stops the cutscene is not overruled.
  playing_ = true;
  apply();  // keys at time 0 take effect at once
}

void CutsceneDirector::stop() {
  playing_ = false;
  ++playback_;
  time_ = 0;
}

void CutsceneDirector::advance(float dt) {
  if (!playing_) return;
  const double end = cutscene.cutscene->duration;
  // Clamped to the end, so a key placed exactly there still fires: at 1.99 s of 2 s, a step of
  // 0.02 gives 2.00. A negative step counts as 0.
  time_ = std::min(end, time_ + double(std::max(0.0f, dt)));
  if (!apply() || time_ < end) return;
  // Cleared before the callbacks, so one of them can call play again and have it last. A cutscene
  // ended by stop does not run them.
  playing_ = false;
  if (!onEnd.op.empty()) onEnd.invoke();
  if (onFinished) onFinished();
}

bool CutsceneDirector::apply() {
  const Cutscene& c = *cutscene.cutscene;
  const std::uint64_t id = playback_;
  const float now = float(time_);
  for (std::size_t i = 0; i < c.tracks.size() && i < running_.size(); ++i) {
    const CutsceneTrack& t = c.tracks[i];
    if (t.type == CutsceneTrackType::Transform) {
      if (SceneObject* o = running_[i].target.get()) {
        if (!t.positions.empty()) o->setLocalPosition(samplePositions(t.positions, now));
        if (!t.rotations.empty()) o->setLocalRotation(sampleRotations(t.rotations, now));
      }
      continue;
    }
    auto& next = running_[i].nextKey;
    // A long frame fires all the keys it passed, in order: going from 0.4 s to 0.7 s applies keys
    // at 0.5 s and 0.6 s. A key whose target is gone is used up as well.
    while (next < t.keys.size() && t.keys[next].time <= now) {
      // The index moves on before the key is applied, since the key may call play, which rebuilds
      // running_ under `next`; the playback_ check then returns before `next` is used again.
      const CutsceneKey& k = t.keys[next++];
      if (SceneObject* o = running_[i].target.get()) applyKey(t, k, *o);
      if (id != playback_) return false;  // a key stopped or restarted the cutscene
    }
  }
  return true;
}

void CutsceneDirector::applyKey(const CutsceneTrack& t, const CutsceneKey& k, SceneObject& target) {
  switch (t.type) {
    case CutsceneTrackType::Activation:
      target.setActive(k.active);
      return;
    case CutsceneTrackType::Text:
      if (auto* text = target.getComponent<Text>())
        text->setText(k.text);
      else
        logWarning(where() + ": " + t.pointer + ": " + target.path() + " has no Text");
      return;
    case CutsceneTrackType::Animator: {
      auto* a = target.getComponent<Animator>();
      if (!a) {
        logWarning(where() + ": " + t.pointer + ": " + target.path() + " has no Animator");
        return;
      }
      switch (k.action) {
        case AnimatorKeyAction::SetBool: a->setBool(k.name, k.b); break;
        case AnimatorKeyAction::SetInt: a->setInteger(k.name, k.i); break;
        case AnimatorKeyAction::SetFloat: a->setFloat(k.name, k.f); break;
        case AnimatorKeyAction::Trigger: a->setTrigger(k.name); break;
        case AnimatorKeyAction::Play: a->play(k.name); break;
      }
      return;
    }
    // Transform tracks are sampled in apply and have no discrete keys to apply here.
    case CutsceneTrackType::Transform:
      return;
  }
}

}  // namespace engine
