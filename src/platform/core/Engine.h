#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Device.h"
#include "platform/core/FrameProfile.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"

namespace engine {

class PrefsStore;
class AssetStore;
class SceneLoader;

// Engine services that run at fixed places of the frame (physics world, tweens, animators,
// cutscene directors, navigation, rendering). Each is optional.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Inside each physics step, after the behaviours' onPhysicsStep: step the world, then notify.
  virtual void physicsStep(float dt) {}
  virtual void tweens(float dt) {}
  virtual void animators(float dt) {}
  virtual void directors(float dt) {}
  virtual void navigation(float dt) {}
  virtual void render() {}
  // A component of this system's kind was swept (its object destroyed).
  virtual void endFrame() {}
  // Where the benchmarks count the time of this system's hooks.
  virtual Share share() const { return Share::Other; }
};

struct EngineOptions {
  std::filesystem::path assetDir;      // assets/ of the game
  std::filesystem::path generatedDir;  // pictures and clips made at build time
  std::uint32_t seed = 1;
  std::string assetDisplayName = "assets";  // how error messages name the asset folder
};

// The running game: objects, life cycle, scenes, time and the engine's services. One per run.
class Engine {
 public:
  explicit Engine(EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  TypeRegistry& types() { return types_; }
  Time& time() { return time_; }
  Input& input() { return input_; }
  Device& device() { return device_; }
  Random& random() { return random_; }
  Trace& trace() { return trace_; }
  SequenceScheduler& sequences() { return sequences_; }
  FrameProfile& profile() { return profile_; }
  AssetStore& assets() { return *assets_; }
  PrefsStore& prefs() { return *prefs_; }
  void setPrefs(std::unique_ptr<PrefsStore> p);
  const EngineOptions& options() const { return options_; }

  template <class S>
  S* addSystem(std::unique_ptr<S> s) {
    S* raw = s.get();
    systems_.push_back(std::move(s));
    return raw;
  }
  template <class S>
  S* system() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<S*>(s.get())) return t;
    return nullptr;
  }

  // Objects. A new object is live at once (created and enabled hooks run as components are added).
  SceneObject* createObject(const std::string& name, SceneObject* parent = nullptr);
  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
  // Every active object with exactly this tag, in scene order.
  std::vector<SceneObject*> findObjectsWithTag(const std::string& tag) const;
  SceneObject* findObject(const std::string& absolutePath) const;
  template <class T>
  T* findComponent() const {
    for (auto& r : roots_) {
      std::vector<T*> found;
      r->getComponentsInChildren<T>(found, false);
      for (T* t : found)
        if (!t->object().destroyed()) return t;
    }
    return nullptr;
  }
  // Copies of a prefab: at a position and rotation, or under a parent.
  SceneObject* instantiate(const PrefabAsset& prefab, const Vec3& position, const Quat& rotation);
  SceneObject* instantiate(const PrefabAsset& prefab, SceneObject* parent);

  // Scenes: the build order of assets/scenes/build.json, loaded by position or name. A load
  // takes effect at the end of the frame; the first request of a frame wins.
  bool loadBuildOrder(std::string& error);
  const std::vector<std::string>& buildOrder() const { return buildOrder_; }
  void requestLoad(const std::string& sceneName);
  void requestLoad(int buildIndex);
  // Loads at once (start-up and tests). False and an error when the scene cannot be built.
  bool loadSceneNow(const std::string& sceneName, std::string& error);
  const std::string& activeSceneName() const { return activeScene_; }
  int activeSceneIndex() const { return activeIndex_; }
  std::optional<int> sceneIndex(const std::string& name) const;
  void subscribeSceneLoaded(Behaviour* b);

  // One frame of `realDelta` seconds (input is applied by the caller before).
  void frame(double realDelta);
  // Runs the start point now (tests and the runner's first frame use the normal path).
  void runStartPoint();

  // Scheduled calls by name (Behaviour::invoke and friends).
  void schedule(Behaviour* owner, const std::string& op, double delay, double interval, bool repeating);
  void cancelSchedules(const Behaviour* owner);
  bool hasSchedules(const Behaviour* owner) const;

  // Life-cycle plumbing used by SceneObject and Behaviour.
  void syncActivation(SceneObject& o);
  void behaviourEnabledChanged(Behaviour& b);
  void componentAttached(Component& c);
  void markDestroyed(SceneObject& o);
  std::uint64_t nextOrder() { return ++order_; }
  std::uint64_t nextObjectId() { return ++objectIds_; }
  // Bumped whenever a component is added or an object changes parent, so what is derived from
  // an object's surroundings (a collider's body kind) is looked up again only then.
  std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  void hierarchyChanged() { ++hierarchyVersion_; }
  // Adopts objects built by the scene loader and runs their created/enabled hooks in order.
  void adoptRoots(std::vector<std::unique_ptr<SceneObject>> newRoots);
  void adoptRoot(std::unique_ptr<SceneObject> root);
  void liftToRoot(SceneObject& o);
  // Moves ownership of `o` under `newParent` (nullptr = a root).
  void reparent(SceneObject& o, SceneObject* newParent);
  void flushPrefs();
  // Destroyed objects are swept and a pending load runs; the last step of a frame.
  void endOfFrame();

 private:
  // Brings the components of o and its subtree in line with whether each object is active in the
  // hierarchy and not destroyed; the object's state is the only input.
  void deliver(SceneObject& o);
  void deliverComponent(Component& c, bool active);
  void startBehaviours();
  void registerHooks(Behaviour& b);
  void unregister(Behaviour& b);
  void sweep();
  void destroyNow(std::unique_ptr<SceneObject> o);
  void runScheduled();
  template <class F>
  void dispatch(std::vector<Behaviour*>& list, F&& call);
  // By index: a system may be added while the systems run (created on first use).
  template <class F>
  void forEachSystem(F&& f) {
    for (std::size_t i = 0; i < systems_.size(); ++i) {
      EngineSystem& s = *systems_[i];
      profile_.time(s.share(), [&] { f(s); });
    }
  }
  void performLoad(const std::string& name);

  EngineOptions options_;
  TypeRegistry types_;
  Time time_;
  Input input_;
  Device device_;
  Random random_;
  Trace trace_;
  SequenceScheduler sequences_;
  FrameProfile profile_;
  std::unique_ptr<AssetStore> assets_;
  std::unique_ptr<PrefsStore> prefs_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<Behaviour*> onFrame_, onPhysics_, onLate_, onPostRender_, startQueue_;
  std::vector<Ref<Behaviour>> sceneLoadedSubscribers_;
  bool destroyPending_ = false;
  struct Scheduled {
    double due;
    double interval;
    bool repeating;
    std::uint64_t order;
    Ref<Behaviour> owner;
    std::string op;
  };
  std::vector<Scheduled> scheduled_;
  std::vector<std::string> buildOrder_;
  std::map<std::string, std::string> sceneAliases_;
  std::string activeScene_;
  int activeIndex_ = -1;
  std::optional<std::string> pendingLoad_;
  std::uint64_t order_ = 0, objectIds_ = 0, scheduleOrder_ = 0, hierarchyVersion_ = 0;
};

}  // namespace engine
