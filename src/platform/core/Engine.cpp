/*
 * Runs the game as a tree of scene objects: it advances time, delivers life-cycle hooks, loads
 * scenes and frees what was destroyed. frame() is the spine, taking physics steps, frame hooks,
 * sequences, scheduled calls, systems, late hooks and rendering in turn and closing with
 * endOfFrame(). Activation changes reach components through deliver(), which compares the present
 * state with the one last delivered. Destruction has two stages: markDestroyed() only flags
 * objects, and sweep() later detaches them and runs their last hooks, so raw pointers stay usable
 * in between. Requested scene loads likewise wait in pendingLoad_.
 */
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/AssetStore.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/prefs/PrefsStore.h"

namespace engine {

namespace {
// The upper bound puts a behaviour after those of equal order, so adding order 2 to orders 1, 2,
// 2, 5 lands at index 3, before the 5.
void insertSorted(std::vector<Behaviour*>& list, Behaviour* b) {
  auto it = std::upper_bound(list.begin(), list.end(), b, [](Behaviour* x, Behaviour* y) {
    if (!y) return true;
    if (!x) return false;
    return x->order() < y->order();
  });
  list.insert(it, b);
}

// Visits an object before its children. The child count is read again on each step, so f may add
// children, but detaching one would make the index skip its neighbour.
template <class F>
void forSubtree(SceneObject& o, F&& f) {
  f(o);
  for (std::size_t i = 0; i < o.childCount(); ++i) forSubtree(*o.child(i), f);
}
}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)), random_(options_.seed) {
  assets_ = std::make_unique<AssetStore>(*this, options_.assetDir, options_.generatedDir);
  setPrefs(PrefsStore::inMemory());
  trace_.setClock([this] { return time_.realTime(); });
  device_.onEvent = [this](const std::string& kind, const std::string& details) { trace_.emit(kind, details); };
  setLogSink([this](const std::string& text) { return trace_.emit("log", text); });
}

Engine::~Engine() {
  // Persistent roots go too. The sweep runs while the members are still alive, so the last hooks
  // can use the engine; the log sink captures this and is removed after them, and the commit comes
  // last to include preferences they wrote.
  for (auto& r : roots_) markDestroyed(*r);
  sweep();
  setLogSink(nullptr);
  if (prefs_) prefs_->commit();
}

void Engine::setPrefs(std::unique_ptr<PrefsStore> p) {
  prefs_ = std::move(p);
  prefs_->setWriteObserver([this](const std::string& key, const std::string& value) { trace_.emit("pref", key + "=" + value); });
}

// ---- objects ---------------------------------------------------------------------------

SceneObject* Engine::createObject(const std::string& name, SceneObject* parent) {
  auto o = std::make_unique<SceneObject>(*this, name);
  SceneObject* raw = o.get();
  // Set before syncActivation(), which ignores objects that are not live. Components added later
  // get their hooks through componentAttached().
  raw->live_ = true;
  if (parent)
    parent->addChild(std::move(o));
  else
    roots_.push_back(std::move(o));
  syncActivation(*raw);
  return raw;
}

std::vector<SceneObject*> Engine::findObjectsWithTag(const std::string& tag) const {
  std::vector<SceneObject*> out;
  for (auto& r : roots_)
    forSubtree(*r, [&](SceneObject& o) {
      if (o.tag == tag && !o.destroyed() && o.activeInHierarchy()) out.push_back(&o);
    });
  return out;
}

SceneObject* Engine::findObject(const std::string& path) const {
  std::string p = path;
  if (!p.empty() && p[0] == '/') p.erase(0, 1);
  // For "/HUD/Timer", first becomes "HUD" and findPath() gets "Timer". A miss under one root does
  // not end the search, as several roots may share a name.
  const auto slash = p.find('/');
  const std::string first = p.substr(0, slash);
  for (auto& r : roots_) {
    if (r->name != first || r->destroyed()) continue;
    if (slash == std::string::npos) return r.get();
    if (auto* o = r->findPath(p.substr(slash + 1))) return o;
  }
  return nullptr;
}

SceneObject* Engine::instantiate(const PrefabAsset& prefab, const Vec3& position, const Quat& rotation) {
  SceneLoader loader(*this);
  auto root = loader.buildPrefab(prefab.path);
  if (!root) return nullptr;
  // Placed before adoption, so onCreate() already sees the final position and rotation.
  root->setLocalPosition(position);
  root->setLocalRotation(rotation);
  SceneObject* raw = root.get();
  adoptRoot(std::move(root));
  return raw;
}

SceneObject* Engine::instantiate(const PrefabAsset& prefab, SceneObject* parent) {
  SceneLoader loader(*this);
  auto root = loader.buildPrefab(prefab.path);
  if (!root) return nullptr;
  SceneObject* raw = root.get();
  if (!parent) {
    adoptRoot(std::move(root));
    return raw;
  }
  parent->addChild(std::move(root));
  forSubtree(*raw, [](SceneObject& o) { o.live_ = true; });
  syncActivation(*raw);
  return raw;
}

// Works in two passes: the whole batch is live and listed in roots_ before the first hook runs, so
// an onCreate() in the first root can find an object in the last. The raw pointers are kept
// because hooks may change roots_ during the second pass.
void Engine::adoptRoots(std::vector<std::unique_ptr<SceneObject>> newRoots) {
  std::vector<SceneObject*> raws;
  for (auto& r : newRoots) {
    raws.push_back(r.get());
    forSubtree(*r, [](SceneObject& o) { o.live_ = true; });
    roots_.push_back(std::move(r));
  }
  for (auto* r : raws) syncActivation(*r);
}

void Engine::adoptRoot(std::unique_ptr<SceneObject> root) {
  std::vector<std::unique_ptr<SceneObject>> v;
  v.push_back(std::move(root));
  adoptRoots(std::move(v));
}

void Engine::liftToRoot(SceneObject& o) {
  if (!o.parent()) return;
  // World values are read while the parent still counts; written back as a root's local values,
  // they keep the object where it was.
  const Vec3 p = o.position();
  const Quat q = o.rotation();
  const Vec3 s = o.lossyScale();
  auto owned = o.parent()->detachChild(&o);
  roots_.push_back(std::move(owned));
  o.setLocalPosition(p);
  o.setLocalRotation(q);
  o.setLocalScale(s);
}

// Ownership leaves the old place before it enters the new one. Unlike liftToRoot(), this method
// does not adjust the local transform to keep the world position.
void Engine::reparent(SceneObject& o, SceneObject* newParent) {
  std::unique_ptr<SceneObject> owned;
  if (o.parent()) {
    owned = o.parent()->detachChild(&o);
  } else {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &o; });
    if (it == roots_.end()) return;
    owned = std::move(*it);
    roots_.erase(it);
  }
  if (newParent)
    newParent->addChild(std::move(owned));
  else
    roots_.push_back(std::move(owned));
}

// ---- life cycle ------------------------------------------------------------------------

void Engine::componentAttached(Component& c) {
  if (!c.type_) c.type_ = types_.findFor(c);
  // Objects still being built are not live; their components get their hooks when the finished
  // tree is adopted.
  if (!c.object_->live_) return;
  if (c.object_->wasActive_) deliverComponent(c, true);
}

void Engine::syncActivation(SceneObject& o) {
  if (!o.live_) return;
  deliver(o);
}

void Engine::deliver(SceneObject& o) {
  const bool active = o.activeInHierarchy() && !o.destroyed();
  if (active != o.wasActive_) {
    // Updated before the hooks run, so a nested call compares against the new state.
    o.wasActive_ = active;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      if (o.wasActive_ != active) break;  // a hook flipped it meanwhile; that call delivered the rest
      deliverComponent(*o.components_[i], active);
    }
  }
  // A snapshot: a hook may lift a child to the root (markPersistent) or re-parent it, which
  // would shift the list; every child still gets its delivery. Nothing is freed before the sweep.
  std::vector<SceneObject*> kids;
  kids.reserve(o.children_.size());
  for (auto& c : o.children_) kids.push_back(c.get());
  for (auto* k : kids) deliver(*k);
}

// Flags are set before the hooks they stand for, so a nested delivery from inside a hook does not
// run that hook a second time.
void Engine::deliverComponent(Component& c, bool active) {
  auto* b = dynamic_cast<Behaviour*>(&c);
  if (!b) {
    if (c.activeDelivered_ != active) {
      c.activeDelivered_ = active;
      c.onActiveChanged(active);
    }
    return;
  }
  SceneObject& o = c.object();
  if (active) {
    if (!b->created_) {
      b->created_ = true;
      registerHooks(*b);
      b->onCreate();
      // onCreate() may have deactivated or destroyed its own object; going on would enable a
      // behaviour whose object is already off.
      if (!o.wasActive_ || o.destroyed()) return;
    }
    if (b->enabled_ && !b->enabledDelivered_) {
      b->enabledDelivered_ = true;
      b->onEnable();
      // onStart() is queued rather than run here, so that objects activated together can finish
      // onCreate() and onEnable() first.
      if (!b->started_ && !b->startQueued_) {
        b->startQueued_ = true;
        startQueue_.push_back(b);
      }
    }
  } else {
    if (b->enabledDelivered_) {
      b->enabledDelivered_ = false;
      b->onDisable();
    }
    // Deactivating the object ends the behaviour's sequences; behaviourEnabledChanged() does not
    // stop them when just the behaviour is disabled.
    sequences_.stopAll(b);
  }
}

void Engine::behaviourEnabledChanged(Behaviour& b) {
  SceneObject& o = b.object();
  // Before the object is active and onCreate() has run there is nothing to deliver;
  // deliverComponent() reads enabled_ when that time comes.
  if (!o.live_ || !o.wasActive_ || !b.created_) return;
  if (b.enabled_ && !b.enabledDelivered_) {
    b.enabledDelivered_ = true;
    b.onEnable();
    if (!b.started_ && !b.startQueued_) {
      b.startQueued_ = true;
      startQueue_.push_back(&b);
    }
  } else if (!b.enabled_ && b.enabledDelivered_) {
    b.enabledDelivered_ = false;
    b.onDisable();
  }
}

// hooks_ is a bit set, so a behaviour is listed only for the phases it asks for. Being disabled
// does not take it off the lists; dispatch() skips it.
void Engine::registerHooks(Behaviour& b) {
  if (b.hooks_ & HookFrame) insertSorted(onFrame_, &b);
  if (b.hooks_ & HookPhysicsStep) insertSorted(onPhysics_, &b);
  if (b.hooks_ & HookLateFrame) insertSorted(onLate_, &b);
  if (b.hooks_ & HookPostRender) insertSorted(onPostRender_, &b);
}

// Entries become null instead of being erased, because dispatch() walks the lists by index.
// endOfFrame() and startBehaviours() remove the nulls later.
void Engine::unregister(Behaviour& b) {
  for (auto* list : {&onFrame_, &onPhysics_, &onLate_, &onPostRender_, &startQueue_})
    std::replace(list->begin(), list->end(), &b, static_cast<Behaviour*>(nullptr));
  sequences_.stopAll(&b);
  cancelSchedules(&b);
}

void Engine::runStartPoint() { startBehaviours(); }

void Engine::startBehaviours() {
  // An onStart() may activate more behaviours, which land in startQueue_ while the batch runs. The
  // loop repeats until none are left, so they start within the same call.
  while (!startQueue_.empty()) {
    std::vector<Behaviour*> batch;
    batch.swap(startQueue_);
    std::erase(batch, nullptr);
    std::sort(batch.begin(), batch.end(), [](Behaviour* a, Behaviour* b) { return a->order() < b->order(); });
    for (std::size_t i = 0; i < batch.size(); ++i) {
      Behaviour* b = batch[i];
      if (!b) continue;
      // Cleared even when the start is skipped below, so a behaviour disabled before its start is
      // queued again when it is next enabled.
      b->startQueued_ = false;
      if (b->started_ || !b->isActiveAndEnabled()) continue;
      b->started_ = true;
      b->onStart();
      // A behaviour swept meanwhile cannot be: sweeping happens only at the end of a frame.
    }
  }
}

template <class F>
void Engine::dispatch(std::vector<Behaviour*>& list, F&& call) {
  // Entries added while dispatching are new behaviours, which have not started: they are
  // appended to a copy-safe index range and reached from the next dispatch on.
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n && i < list.size(); ++i) {
    Behaviour* b = list[i];
    // Checked at the moment of the call, so a behaviour disabled by an earlier one in the same
    // phase is skipped.
    if (b && b->started_ && b->isActiveAndEnabled()) call(*b);
  }
}

// ---- frame -----------------------------------------------------------------------------

void Engine::frame(double realDelta) {
  ++time_.frames_;
  time_.realDelta_ = realDelta;
  time_.real_ += realDelta;
  // Only game time is scaled: 0.02 real seconds at scale 0.5 add 0.01 to game_ and to the
  // accumulator.
  time_.frameDelta_ = realDelta * time_.scale_;
  time_.game_ += time_.frameDelta_;

  // Physics phase: whole fixed steps of scaled time.
  time_.accumulator_ += time_.frameDelta_;
  int steps = 0;
  constexpr double eps = 1e-9;
  // With 2.5 steps accumulated, two run if the limit allows, and half a step carries over to the
  // next frame. The eps lets a sum that rounding left just under a whole step still count as one.
  while (time_.accumulator_ + eps >= Time::kPhysicsStep && steps < Time::kMaxStepsPerFrame) {
    time_.accumulator_ -= Time::kPhysicsStep;
    ++steps;
    time_.inPhysics_ = true;
    profile_.time(Share::Behaviours, [&] {
      startBehaviours();
      dispatch(onPhysics_, [](Behaviour& b) { b.onPhysicsStep(); });
    });
    forEachSystem([](EngineSystem& s) { s.physicsStep(float(Time::kPhysicsStep)); });
    time_.inPhysics_ = false;
  }
  if (time_.accumulator_ + eps >= Time::kPhysicsStep) time_.accumulator_ = 0;  // too far behind: drop the rest

  // Frame phase.
  profile_.time(Share::Behaviours, [&] {
    // Starting comes first, so a behaviour's onStart() precedes its first onFrame().
    startBehaviours();
    dispatch(onFrame_, [](Behaviour& b) { b.onFrame(); });
    sequences_.resumeDue(time_.game_, time_.real_);
    runScheduled();
  });
  const float dt = time_.frameTime();
  forEachSystem([dt](EngineSystem& s) { s.tweens(dt); });
  forEachSystem([dt](EngineSystem& s) { s.animators(dt); });
  forEachSystem([dt](EngineSystem& s) { s.directors(dt); });
  forEachSystem([dt](EngineSystem& s) { s.navigation(dt); });
  profile_.time(Share::Behaviours, [&] { dispatch(onLate_, [](Behaviour& b) { b.onLateFrame(); }); });

  forEachSystem([](EngineSystem& s) { s.render(); });
  profile_.time(Share::Behaviours, [&] { dispatch(onPostRender_, [](Behaviour& b) { b.onPostRender(); }); });

  endOfFrame();
}

void Engine::endOfFrame() {
  profile_.time(Share::Other, [&] {
    // The sweep leaves nulls in the hook lists; they are erased here, where no dispatch() is
    // walking them.
    sweep();
    for (auto* list : {&onFrame_, &onPhysics_, &onLate_, &onPostRender_}) std::erase(*list, nullptr);
    if (pendingLoad_) {
      const std::string name = *pendingLoad_;
      // Reset before the load, so a hook of the new scene can already request the next one, which
      // then waits for the following frame.
      pendingLoad_.reset();
      performLoad(name);
    }
  });
  forEachSystem([](EngineSystem& s) { s.endFrame(); });
  profile_.time(Share::Other, [&] {
    flushPrefs();
    input_.endFrame();
  });
}

void Engine::flushPrefs() {
  if (prefs_) prefs_->commit();
}

// ---- destruction -----------------------------------------------------------------------

void Engine::markDestroyed(SceneObject& o) {
  forSubtree(o, [&](SceneObject& x) {
    x.destroyPending_ = true;
    for (auto& c : x.components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
        sequences_.stopAll(b);
        cancelSchedules(b);
      }
  });
  destroyPending_ = true;
}

void Engine::sweep() {
  // The last hooks may destroy further objects, so rounds repeat until one sets no new flag.
  while (destroyPending_) {
    destroyPending_ = false;
    std::vector<std::unique_ptr<SceneObject>> doomed;
    for (std::size_t i = 0; i < roots_.size();) {
      if (roots_[i]->destroyed()) {
        doomed.push_back(std::move(roots_[i]));
        roots_.erase(roots_.begin() + long(i));
      } else {
        ++i;
      }
    }
    // Only the top of a destroyed subtree is collected: if B and its child C are destroyed under a
    // surviving A, B is detached and C goes with it. Detaching waits for the end of the walk,
    // since it would shift the child lists being walked.
    std::vector<SceneObject*> inner;
    for (auto& r : roots_)
      forSubtree(*r, [&](SceneObject& o) {
        if (o.destroyed() && o.parent() && !o.parent()->destroyed()) inner.push_back(&o);
      });
    for (auto* o : inner) doomed.push_back(o->parent()->detachChild(o));
    for (auto& d : doomed) destroyNow(std::move(d));
  }
}

// Disable hooks run over the whole subtree before the first onDestroy(), and the memory is
// released on return. unregister() has to come before that, since the hook lists hold raw
// pointers.
void Engine::destroyNow(std::unique_ptr<SceneObject> o) {
  o->live_ = true;
  deliver(*o);  // destroyed, so: disabled hooks, sequences stopped, components leave their systems
  forSubtree(*o, [&](SceneObject& x) {
    for (auto& c : x.components_) {
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
        // A behaviour whose object was never active had no onCreate(), so it gets no onDestroy()
        // either.
        if (b->created_) b->onDestroy();
        unregister(*b);
      } else {
        c->onDetach();
      }
    }
  });
}

// ---- scheduled calls -------------------------------------------------------------------

void Engine::schedule(Behaviour* owner, const std::string& op, double delay, double interval, bool repeating) {
  const TypeInfoBase* t = owner->typeInfo();
  if (!t || !t->findOp(op)) {
    logWarning("cannot schedule \"" + op + "\" on " + owner->object().path() + ": " + owner->typeName() +
               " has no such operation");
    return;
  }
  // Due times are in game time, so they follow the time scale, and a negative delay counts as 0.
  // The order number breaks ties and identifies the entry.
  scheduled_.push_back({time_.game_ + std::max(0.0, delay), interval, repeating, ++scheduleOrder_, Ref<Behaviour>(owner), op});
}

void Engine::cancelSchedules(const Behaviour* owner) {
  std::erase_if(scheduled_, [&](const Scheduled& s) { return s.owner.get() == owner || !s.owner; });
}

bool Engine::hasSchedules(const Behaviour* owner) const {
  return std::any_of(scheduled_.begin(), scheduled_.end(), [&](const Scheduled& s) { return s.owner.get() == owner; });
}

void Engine::runScheduled() {
  // Due calls are listed first, by time and then by order number, and looked up again one by one,
  // since a call may add or cancel entries. A call scheduled with delay 0 from inside this loop
  // waits for the next frame.
  std::vector<std::pair<double, std::uint64_t>> due;
  for (auto& s : scheduled_)
    if (s.due <= time_.game_ + 1e-9) due.emplace_back(s.due, s.order);
  std::sort(due.begin(), due.end());
  for (auto& [when, id] : due) {
    auto it = std::find_if(scheduled_.begin(), scheduled_.end(), [id = id](const Scheduled& s) { return s.order == id; });
    if (it == scheduled_.end()) continue;
    Behaviour* owner = it->owner.get();
    const std::string op = it->op;
    if (!owner) {
      scheduled_.erase(it);
      continue;
    }
    // The entry is settled before the call, so the operation may cancel or reschedule itself. A
    // repeating call runs at most once per pass: due at 1.0 with interval 0.5 and game time 2.2,
    // it runs now, moves to 1.5 and runs again next frame.
    if (it->repeating)
      it->due += std::max(it->interval, 1e-6);
    else
      scheduled_.erase(it);
    std::string err;
    if (!owner->typeInfo()->call(*owner, op, {}, err)) logWarning(err);
  }
}

// ---- scenes ----------------------------------------------------------------------------

bool Engine::loadBuildOrder(std::string& error) {
  const std::string rel = "scenes/build.json";
  const std::string shown = options_.assetDir.empty() ? rel : (options_.assetDir / rel).string();
  std::string text;
  if (!assets().read(rel, text, error)) {
    error = shown + ": cannot be read (" + error + "); is the game installed whole, or --assets pointed at its asset folder?";
    return false;
  }
  const std::string file = shown;
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
    error = file + ": expected an object with an array \"scenes\" of scene names";
    return false;
  }
  buildOrder_.clear();
  for (std::size_t i = 0; i < j["scenes"].size(); ++i) {
    if (!j["scenes"][i].is_string()) {
      error = file + ": /scenes/" + std::to_string(i) + ": expected a scene name";
      return false;
    }
    buildOrder_.push_back(j["scenes"][i].get<std::string>());
  }
  sceneAliases_.clear();
  // Aliases are optional and those that are not strings are passed over, whereas a bad scene name
  // makes the call fail.
  if (j.contains("aliases") && j["aliases"].is_object())
    for (auto it = j["aliases"].begin(); it != j["aliases"].end(); ++it)
      if (it.value().is_string()) sceneAliases_[it.key()] = it.value().get<std::string>();
  return true;
}

std::optional<int> Engine::sceneIndex(const std::string& name) const {
  // An alias wins over a scene of the same name and is followed one step, not through a chain.
  auto alias = sceneAliases_.find(name);
  const std::string& real = alias == sceneAliases_.end() ? name : alias->second;
  for (std::size_t i = 0; i < buildOrder_.size(); ++i)
    if (buildOrder_[i] == real) return int(i);
  return std::nullopt;
}

void Engine::requestLoad(const std::string& sceneName) {
  if (pendingLoad_) return;  // the first request of a frame wins
  // A refused request leaves pendingLoad_ empty, so a later valid one in the same frame still
  // counts.
  if (!sceneIndex(sceneName)) {
    logError("cannot load scene \"" + sceneName + "\": it is not in the build order (assets/scenes/build.json)");
    return;
  }
  pendingLoad_ = buildOrder_[std::size_t(*sceneIndex(sceneName))];
}

void Engine::requestLoad(int index) {
  if (pendingLoad_) return;
  if (index < 0 || std::size_t(index) >= buildOrder_.size()) {
    logError("cannot load scene at build position " + std::to_string(index) + ": the build order has " +
             std::to_string(buildOrder_.size()) + " scenes");
    return;
  }
  pendingLoad_ = buildOrder_[std::size_t(index)];
}

void Engine::subscribeSceneLoaded(Behaviour* b) {
  for (auto& s : sceneLoadedSubscribers_)
    if (s.get() == b) return;
  sceneLoadedSubscribers_.push_back(Ref<Behaviour>(b));
}

void Engine::performLoad(const std::string& name) {
  std::string err;
  if (!loadSceneNow(name, err)) logError(err);
}

bool Engine::loadSceneNow(const std::string& sceneName, std::string& error) {
  auto idx = sceneIndex(sceneName);
  const std::string name = idx ? buildOrder_[std::size_t(*idx)] : sceneName;
  SceneLoader loader(*this);
  std::vector<std::unique_ptr<SceneObject>> built;
  std::vector<std::string> errors;
  // The new scene is built before the old one is touched, so a failed build leaves the current
  // scene in place.
  if (!loader.buildScene(name, built, errors)) {
    error = "scene \"" + name + "\" not loaded:";
    for (auto& e : errors) error += "\n  " + e;
    return false;
  }
  for (auto& r : roots_)
    if (!r->persistent()) markDestroyed(*r);
  // Old objects run their last hooks while activeScene_ still names their scene; the new name is
  // set before adoptRoots(), so onCreate() sees it.
  sweep();
  activeScene_ = name;
  activeIndex_ = idx ? *idx : -1;
  trace_.emit("scene", name);
  adoptRoots(std::move(built));
  std::erase_if(sceneLoadedSubscribers_, [](const Ref<Behaviour>& r) { return !r; });
  // Taken after adoption, so behaviours that subscribed in onCreate() hear of their own scene. The
  // copy keeps the walk valid if a handler subscribes another.
  auto subs = sceneLoadedSubscribers_;
  for (auto& s : subs)
    if (Behaviour* b = s.get()) b->onSceneLoaded(name);
  return true;
}

}  // namespace engine
