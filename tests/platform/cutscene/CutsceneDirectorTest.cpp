// Cutscene directors: tracks over time, the end binding, time scale, and bad files.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/SceneLoader.h"
#include "platform/cutscene/CutsceneDirector.h"
#include "platform/cutscene/CutsceneSystem.h"
#include "platform/cutscene/CutsceneTypes.h"
#include "support/TestEngine.h"

namespace {

std::string cutsceneData() { return std::string(PAWRUINS_TEST_DIR) + "/platform/cutscene/data"; }

struct Stage {
  testing_support::TestEngine t{cutsceneData()};
  engine::CutsceneDirector* director = nullptr;
  Stage() {
    engine::registerCutsceneTypes(t.engine.types());
    std::string err;
    EXPECT_TRUE(t.engine.loadSceneNow("Stage", err)) << err;
    auto* stage = t.engine.findObject("/Stage");
    director = stage ? stage->getComponent<engine::CutsceneDirector>() : nullptr;
  }
  engine::SceneObject* obj(const char* path) { return t.engine.findObject(path); }
  int ends() const { return int(std::count(t.log.begin(), t.log.end(), "end:ping")); }
};

}  // namespace

TEST(CutsceneDirector, ActivationTrackAndEndBindingOnce) {
  Stage s;
  ASSERT_NE(s.director, nullptr);
  // The scene's recorder logs to no list; point it at the test's log.
  s.obj("/Listener")->getComponent<testing_support::Recorder>()->log = &s.t.log;

  s.t.frames(30);  // not played on its own
  EXPECT_FALSE(s.director->isPlaying());
  EXPECT_FALSE(s.obj("/Stage/Actors/Cat")->activeSelf());

  s.director->play();
  struct Check {
    int frames;  // more frames of 1/60 s
    bool cat, gate;
    float moverX;  // 4 m over 1 s
  };
  const Check checks[] = {
      {12, false, true, 0.8f},   // 0.2 s
      {6, true, true, 1.2f},     // 0.3 s: Cat on at 0.25
      {18, true, false, 2.4f},   // 0.6 s: Gate off at 0.5
      {12, false, false, 3.2f},  // 0.8 s: Cat off at 0.75
  };
  for (const auto& c : checks) {
    s.t.frames(c.frames);
    EXPECT_EQ(s.obj("/Stage/Actors/Cat")->activeSelf(), c.cat) << s.director->time();
    EXPECT_EQ(s.obj("/Gate")->activeSelf(), c.gate) << s.director->time();
    EXPECT_NEAR(s.obj("/Stage/Actors/Mover")->localPosition().x, c.moverX, 1e-3) << s.director->time();
  }
  EXPECT_EQ(s.ends(), 0);
  s.t.frames(14);  // 1.033 s: past the 1 s end
  EXPECT_FALSE(s.director->isPlaying());
  EXPECT_EQ(s.ends(), 1);
  EXPECT_NEAR(s.obj("/Stage/Actors/Mover")->localPosition().x, 4.0f, 1e-6);  // the last key holds exactly
  s.t.frames(120);
  EXPECT_EQ(s.ends(), 1);  // once per playback

  s.director->play();  // a second playback ends once more
  s.t.frames(70);
  EXPECT_EQ(s.ends(), 2);
}

TEST(CutsceneDirector, TimeScaleZeroFreezesIt) {
  Stage s;
  ASSERT_NE(s.director, nullptr);
  s.t.engine.time().setTimeScale(0);
  s.director->play();
  s.t.frames(120);
  EXPECT_TRUE(s.director->isPlaying());
  EXPECT_EQ(s.director->time(), 0.0);
  EXPECT_FALSE(s.obj("/Stage/Actors/Cat")->activeSelf());
  s.t.engine.time().setTimeScale(0.5f);
  s.t.frames(36);  // 36/60 s of real time at half speed = 0.3 s of cutscene
  EXPECT_NEAR(s.director->time(), 0.3, 1e-4);
  EXPECT_TRUE(s.obj("/Stage/Actors/Cat")->activeSelf());
}

TEST(CutsceneDirector, BadFilesNameFileAndPointer) {
  testing_support::TestEngine t(cutsceneData());
  engine::registerCutsceneTypes(t.engine.types());
  auto& sys = engine::CutsceneSystem::of(t.engine);
  struct Case {
    const char* file;
    const char* expected;
  };
  const Case cases[] = {
      {"cutscenes/bad_time.json", "data/cutscenes/bad_time.json: /tracks/0/keys/1/time: expected a time within the cutscene"},
      {"cutscenes/bad_type.json", "data/cutscenes/bad_type.json: /tracks/0/type: unknown track type \"sparkles\""},
      {"cutscenes/bad_duration.json", "data/cutscenes/bad_duration.json: /duration: expected a positive number"},
      {"cutscenes/bad_position.json", "data/cutscenes/bad_position.json: /tracks/0/keys/0/position: expected an array of 3 numbers"},
  };
  for (const auto& c : cases) {
    std::string err;
    EXPECT_EQ(sys.cutscene(c.file, err), nullptr) << c.file;
    EXPECT_NE(err.find(c.expected), std::string::npos) << c.file << " gave: " << err;
  }
  // Through a scene, the scene's pointer comes first, then the cutscene's.
  engine::SceneLoader loader(t.engine);
  std::vector<std::unique_ptr<engine::SceneObject>> out;
  std::vector<std::string> errors;
  EXPECT_FALSE(loader.buildScene("BadCutscene", out, errors));
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("scenes/BadCutscene.json: /objects/0/components/0/fields/cutscene: data/cutscenes/bad_time.json: /tracks/0/keys/1/time"),
            std::string::npos)
      << errors[0];
}

TEST(CutsceneDirector, ShippedCutscenesRead) {
  const std::filesystem::path assets = std::filesystem::path(PAWRUINS_TEST_DIR) / ".." / "assets";
  testing_support::TestEngine t(assets.string());
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(assets / "cutscenes")) {
    if (e.path().extension() != ".json") continue;
    ++files;
    std::string err;
    EXPECT_NE(engine::CutsceneSystem::of(t.engine).cutscene("cutscenes/" + e.path().filename().string(), err), nullptr) << err;
  }
  EXPECT_GE(files, 1);
}
