#pragma once
// A small engine for tests: no asset folder unless given, a registry with the test types, a
// clock driven one frame at a time.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace testing_support {

inline std::string testDataDir() { return std::string(PAWRUINS_TEST_DIR) + "/data"; }

// Records life-cycle events of named behaviours into a shared log.
class Recorder : public engine::Behaviour {
 public:
  std::string label;
  std::vector<std::string>* log = nullptr;
  std::function<void(Recorder&)> onStartDo;

  Recorder() = default;
  Recorder(std::string l, std::vector<std::string>* into) : label(std::move(l)), log(into) {}

  static void describe(engine::TypeInfo<Recorder>& t) { t.field("label", &Recorder::label).op("Ping", &Recorder::Ping); }
  void Ping() { put("ping"); }
  void onCreate() override { put("create"); }
  void onEnable() override { put("enable"); }
  void onStart() override {
    put("start");
    if (onStartDo) onStartDo(*this);
  }
  void onFrame() override { put("frame"); }
  void onDisable() override { put("disable"); }
  void onDestroy() override { put("destroy"); }
  void onSceneLoaded(const std::string& scene) override { put("loaded " + scene); }
  void put(const std::string& what) {
    if (log) log->push_back(label + ":" + what);
  }
};

// Holds references, to check how scene files resolve them.
class Linker : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> target;
  engine::Ref<Recorder> other;
  static void describe(engine::TypeInfo<Linker>& t) { t.field("target", &Linker::target).field("other", &Linker::other); }
};

struct TestEngine {
  explicit TestEngine(std::string assets = {}) : engine(makeOptions(std::move(assets))) {
    engine.types().add<Recorder>("Recorder");
    engine.types().add<Linker>("Linker");
  }
  static engine::EngineOptions makeOptions(std::string assets) {
    engine::EngineOptions o;
    o.assetDir = assets;
    o.assetDisplayName = "data";
    return o;
  }
  void frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) engine.frame(dt);
  }
  Recorder* recorder(engine::SceneObject* o, const std::string& label) {
    return o->addComponent<Recorder>(label, &log);
  }
  // The log outlives the engine: behaviours write to it while the engine tears down.
  std::vector<std::string> log;
  engine::Engine engine;
};

}  // namespace testing_support
