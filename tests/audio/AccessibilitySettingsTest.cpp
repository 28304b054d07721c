// The accessibility panel of the real game, reached from the settings panel as a player does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Runner.h"
#include "audio/AccessibilitySettings.h"
#include "base/PrefKeys.h"
#include "platform/core/AccessOptions.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"

namespace {

class AccessPanel : public testing::Test {
 protected:
  void SetUp() override {
    data_ = std::filesystem::temp_directory_path() / ("pawruins-access-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data_);
    RunOptions o;
    o.dataDir = data_;
    o.offline = true;
    o.scene = "02_MainMenu";
    std::string error;
    e = createGameEngine(o, error);
    ASSERT_TRUE(e) << error;
    e->prefs().setInt(keys::Privacy, 1);
    e->prefs().setInt(keys::Consent, 1);
    ASSERT_TRUE(startFirstScene(*e, o, error)) << error;
    frames(5);
  }
  void TearDown() override {
    e.reset();
    std::filesystem::remove_all(data_);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e->frame(1.0 / 60.0);
  }
  // A tap as a finger gives it: only on a shown control on top.
  void tap(const std::string& path) {
    const std::string why = engine::UiHits::tap(*e, path);
    ASSERT_EQ(why, "") << path;
    frames(2);
  }
  void openPanel() {
    tap("/MenuCanvas/Buttons/Settings");
    tap("/PersistentControllers/Settings/AccessibilityButton");
  }
  std::string label(const std::string& path) {
    auto* o = e->findObject(path);
    auto* t = o ? o->getComponent<engine::Text>() : nullptr;
    return t ? t->text : "(no text at " + path + ")";
  }
  float textScale() { return engine::AccessOptions::of(*e).textScale; }

  std::filesystem::path data_;
  std::unique_ptr<engine::Engine> e;
};

TEST_F(AccessPanel, TheTextSizeButtonStepsThroughTheSizesAndTheEngineDrawsTextAtEach) {
  EXPECT_FLOAT_EQ(textScale(), 1.0f);
  openPanel();
  const std::string button = "/PersistentControllers/Access/TextSizeButton";
  EXPECT_EQ(label(button + "/Label"), "TEXT SIZE 100 %");
  struct Step {
    const char* label;
    int saved;
    float scale;
  };
  for (const Step& s : {Step{"TEXT SIZE 125 %", 125, 1.25f}, Step{"TEXT SIZE 150 %", 150, 1.5f}, Step{"TEXT SIZE 100 %", 100, 1.0f}}) {
    tap(button);
    EXPECT_EQ(label(button + "/Label"), s.label);
    EXPECT_EQ(e->prefs().getInt(keys::TextSize), s.saved);
    EXPECT_FLOAT_EQ(textScale(), s.scale);
  }
  // Back to the settings panel, whose buttons take taps again.
  tap("/PersistentControllers/Access/BackButton");
  EXPECT_FALSE(e->findObject("/PersistentControllers/Access")->activeSelf());
  tap("/PersistentControllers/Settings/OkButton");
}

TEST_F(AccessPanel, ASavedSizeIsUsedAtOnceAndAnUnknownOneReadsAsTheNormalSize) {
  struct Case {
    int saved;
    float scale;
  };
  for (const Case& c : {Case{150, 1.5f}, Case{125, 1.25f}, Case{130, 1.0f}, Case{0, 1.0f}}) {
    e->prefs().setInt(keys::TextSize, c.saved);
    frames(1);
    EXPECT_FLOAT_EQ(textScale(), c.scale) << c.saved;
  }
}

// Each switch of the panel, tapped, saves its key and shows the saved state again when the panel
// is reopened; a value saved elsewhere (a replay, the prefs command) shows on the switch.
TEST_F(AccessPanel, EachSwitchSavesItsKeyAndShowsTheSavedValue) {
  openPanel();
  for (const auto& [path, key] : std::vector<std::pair<std::string, const char*>>{
           {"/PersistentControllers/Access/SubtitlesToggle", keys::Subtitles},
           {"/PersistentControllers/Access/ReducedMotionToggle", keys::ReducedMotion}}) {
    SCOPED_TRACE(path);
    auto* toggle = e->findObject(path)->getComponent<engine::Toggle>();
    EXPECT_FALSE(toggle->isOn);
    tap(path);
    EXPECT_TRUE(toggle->isOn);
    EXPECT_EQ(e->prefs().getInt(key), 1);
    if (key == std::string(keys::ReducedMotion)) EXPECT_TRUE(engine::AccessOptions::of(*e).reducedMotion);
    tap(path);
    EXPECT_EQ(e->prefs().getInt(key), 0);
    e->prefs().setInt(key, 1);
    frames(1);
    EXPECT_TRUE(toggle->isOn);
  }
}

}  // namespace
