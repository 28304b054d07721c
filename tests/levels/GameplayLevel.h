#pragma once
// The real gameplay scene at one level of one mode, headless and in-process, with the long-lived
// controllers and a trace capture: for tests that play a level's own content.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "platform/core/AssetStore.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"

namespace levels_test {

class GameplayLevel {
 public:
  static constexpr double kFrame = 1.0 / 30.0;

  // index: the level index (story level 6 is index 8: three tutorials come first).
  GameplayLevel(int mode, int index) {
    namespace fs = std::filesystem;
    data_ = fs::temp_directory_path() /
            ("pawruins-level-" + std::to_string(mode) + "-" + std::to_string(index) + "-" + std::to_string(::getpid()));
    fs::remove_all(data_);
    {
      auto prefs = engine::PrefsStore::open(data_, [](const std::string&) {});
      prefs->setInt("SceneNumber", mode);
      prefs->setInt("Level_Number", index + 1);
      prefs->setInt("RateUsDone", 1);  // no popup over the dialogs
      prefs->commit();
    }
    RunOptions o;
    o.dataDir = data_;
    o.offline = true;
    o.traceCapture = [this](const std::string& l) { trace.push_back(l); };
    std::string error;
    e = createGameEngine(o, error);
    if (!e) {
      ADD_FAILURE() << error;
      return;
    }
    if (!e->assets().resolve("prefabs/PersistentControllers.json").empty())
      e->instantiate(engine::PrefabAsset{"prefabs/PersistentControllers.json"}, nullptr);
    if (!e->loadSceneNow("06_GamePlay", error)) ADD_FAILURE() << error;
    root = findPath("/Modes/Mode_" + std::to_string(mode) + "/Level_" + std::to_string(index + 1));
    EXPECT_NE(root, nullptr);
  }
  ~GameplayLevel() {
    e.reset();
    std::filesystem::remove_all(data_);
  }

  bool ok() const { return e && root; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e->frame(kFrame);
  }
  double now() const { return e->time().gameTime(); }
  // Frames until done() holds or limit seconds of game time pass; whether it held.
  template <class F>
  bool until(F done, double limit) {
    const double end = now() + limit;
    while (!done()) {
      if (now() > end) return false;
      e->frame(kFrame);
    }
    return true;
  }
  // An object of the scene by path from a root, inactive ones included.
  engine::SceneObject* findPath(const std::string& path) const {
    const std::string rest = path.substr(1);
    const std::string first = rest.substr(0, rest.find('/'));
    for (auto& r : e->roots())
      if (r->name == first) return rest.size() == first.size() ? r.get() : r->findPath(rest.substr(first.size() + 1));
    return nullptr;
  }
  engine::SceneObject* level(const std::string& path) const { return root ? root->findPath(path) : nullptr; }
  int count(const std::string& text) const {
    int n = 0;
    for (auto& l : trace) n += l.find(text) != std::string::npos;
    return n;
  }
  std::string tail(std::size_t lines = 30) const {
    std::string s;
    for (std::size_t k = trace.size() > lines ? trace.size() - lines : 0; k < trace.size(); ++k) s += "\n  " + trace[k];
    return s;
  }

  std::unique_ptr<engine::Engine> e;
  engine::SceneObject* root = nullptr;
  std::vector<std::string> trace;

 private:
  std::filesystem::path data_;
};

}  // namespace levels_test
