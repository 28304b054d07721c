#pragma once
// A small engine with the front-end and tutorial types, a build order of empty scenes
// (tests/frontend/data) and helpers to build panels, buttons and texts in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/FrontendTypes.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"
#include "support/TestEngine.h"
#include "tutorials/TutorialTypes.h"

namespace frontend_test {

inline std::string dataDir() { return std::string(PAWRUINS_TEST_DIR) + "/frontend/data"; }

class FrontendFixture : public ::testing::Test {
 protected:
  explicit FrontendFixture(const std::string& scene = "02_MainMenu") : t(dataDir()) {
    engine::registerUiTypes(t.engine.types());
    registerFrontendTypes(t.engine.types());
    registerTutorialTypes(t.engine.types());
    t.engine.trace().setCapture([this](const std::string& l) { trace.push_back(l); });
    std::string err;
    EXPECT_TRUE(t.engine.loadBuildOrder(err)) << err;
    EXPECT_TRUE(t.engine.loadSceneNow(scene, err)) << err;
  }

  engine::Engine& e() { return t.engine; }
  engine::PrefsStore& prefs() { return t.engine.prefs(); }

  engine::SceneObject* obj(const std::string& name, bool active = true, engine::SceneObject* parent = nullptr) {
    auto* o = t.engine.createObject(name, parent);
    o->setActive(active);
    return o;
  }
  engine::Ref<engine::SceneObject> ref(engine::SceneObject* o) { return engine::Ref<engine::SceneObject>(o); }
  engine::Button* button(const std::string& name, bool active = true, engine::SceneObject* parent = nullptr) {
    return obj(name, active, parent)->addComponent<engine::Button>();
  }
  engine::Text* text(const std::string& name, const std::string& value = "") {
    auto* tx = obj(name)->addComponent<engine::Text>();
    tx->text = value;
    return tx;
  }
  // Trace lines containing `part`.
  int traced(const std::string& part) const {
    int n = 0;
    for (auto& l : trace) n += l.find(part) != std::string::npos;
    return n;
  }
  // Runs frames of `dt` seconds until `seconds` have passed.
  void run(double seconds, double dt = 0.1) { t.frames(int(seconds / dt + 0.5), dt); }

  testing_support::TestEngine t;
  std::vector<std::string> trace;
};

}  // namespace frontend_test
