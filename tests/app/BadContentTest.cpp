// Content that is wrong in type or range is reported (file, pointer, what was expected) and the
// scene refused; nothing a content file holds may end the process.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Runner.h"
#include "game_types.h"
#include "platform/core/Engine.h"
#include "platform/EngineTypes.h"
#include "platform/core/SceneLoader.h"

namespace {

namespace fs = std::filesystem;

// A scratch asset folder that lives as long as the object. The process id and test name in its
// path keep parallel runs apart, but two objects alive in one test would share the same folder.
struct AssetFolder {
  fs::path root;
  AssetFolder() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    root = fs::temp_directory_path() / ("pawruins-bad-content-" + std::to_string(::getpid()) + "-" + info->name());
    // Clears what an earlier process with the same id may have left, so a test starts with no
    // files but its own.
    fs::remove_all(root);
    fs::create_directories(root / "scenes");
  }
  ~AssetFolder() {
    // With an error code the removal reports failure without throwing, which in a destructor would
    // end the process.
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  void write(const std::string& rel, const std::string& text) const {
    // An output stream does not create folders, and without this the write would fail silently.
    fs::create_directories((root / rel).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // loader reads it.
    std::ofstream(root / rel) << text;
  }
};

// A scene whose one object uses `component` (a JSON object) and sits at `position`.
std::string sceneWith(const std::string& component, const std::string& position = "[0, 0, 0]") {
  // The pieces are joined as raw text, not through a JSON library, so that a number such as 1e400
  // reaches the parser exactly as written. An empty component gives an empty "components" list.
  return R"({"objects": [{"name": "Thing", "position": )" + position + R"(, "components": [)" + component + "]}]}";
}

// One row of the table: the content to write and the text that the first error has to contain.
struct Case {
  const char* name;
  const char* file;     // the asset file the case writes besides the scene ("" for none)
  const char* content;  // its text
  std::string scene;
  const char* expected;  // part of the first error line
};

std::vector<Case> cases() {
  // These three components each point at an asset file by path. A case that uses one has to write
  // its faulty content to that same path.
  const std::string material = R"({"type": "MeshRenderer", "fields": {"materials": ["materials/m.json"]}})";
  const std::string cutscene = R"({"type": "CutsceneDirector", "fields": {"cutscene": "cutscenes/c.json"}})";
  const std::string animator = R"({"type": "Animator", "fields": {"controller": "animators/a.json"}})";
  // Two sizes of number test two different checks. 1e400 does not fit a double, so parsing itself
  // fails with "number overflow". 1e300 parses as a double but is far above the float limit of
  // about 3.4e38, so the code that reads the field has to refuse it; -1e39 does the same on the
  // negative side. Likewise 4294967297 is 2^32 + 1 and would wrap to layer 1 in a 32-bit int.
  return {
      {"colour as a text", "materials/m.json", R"({"color": "red"})", sceneWith(material), "materials/m.json: /color: expected a colour"},
      {"colour of texts", "materials/m.json", R"({"color": ["r", "g", "b"]})", sceneWith(material), "materials/m.json: /color: expected a colour"},
      {"named colour of texts", "materials/m.json", R"({"colors": {"_Glow": [1, "g", 0]}})", sceneWith(material),
       "materials/m.json: /colors/_Glow: expected a colour"},
      {"offset as a text", "materials/m.json", R"({"offset": "left"})", sceneWith(material), "materials/m.json: /offset: expected an array of 2 numbers"},
      {"offset of texts", "materials/m.json", R"({"offset": ["a", 1]})", sceneWith(material), "materials/m.json: /offset: expected an array of 2 numbers"},
      {"tiling past a float", "materials/m.json", R"({"tiling": [1e300, 1]})", sceneWith(material), "materials/m.json: /tiling: expected an array of 2 numbers"},
      {"material past a double", "materials/m.json", R"({"color": [1e400, 0, 0]})", sceneWith(material), "materials/m.json: /color/0: number overflow parsing '1e400'; expected a number within the range of a double"},
      {"scene past a double", "", "", sceneWith(material, "[1e400, 0, 0]"), "data/scenes/S.json: /objects/0/position/0: number overflow"},
      {"position past a float", "", "", sceneWith(material, "[1e300, 0, 0]"), "data/scenes/S.json: /objects/0/position: expected an array of 3 numbers"},
      {"float field past a float", "", "", sceneWith(R"({"type": "Animator", "fields": {"speed": -1e39}})"),
       "/objects/0/components/0/fields/speed: expected a number within"},
      {"layer past an int", "", "", R"({"objects": [{"name": "A", "layer": 1e30}]})", "/objects/0/layer: expected an integer from 0 to 31"},
      // 4294967305 wraps to 9 in an int: it must be refused, not read as layer 9.
      {"collider layer past an int", "", "", sceneWith(R"({"type": "BoxCollider", "fields": {"collisionLayer": 4294967305}})"),
       "/objects/0/components/0/fields/collisionLayer: expected a layer from 0 to 31"},
      {"listened layer past an int", "", "", sceneWith(R"({"type": "BoxCollider", "fields": {"listensTo": [4294967297]}})"),
       "/objects/0/components/0/fields/listensTo/0: expected a layer from 0 to 31"},
      {"prefab past a double", "prefabs/p.json", R"({"name": "P", "position": [0, 1e999, 0]})", R"({"objects": [{"prefab": "prefabs/p.json"}]})",
       "prefabs/p.json: /position/1: number overflow"},
      {"cutscene past a double", "cutscenes/c.json", R"({"duration": 1e400, "tracks": []})", sceneWith(cutscene),
       "cutscenes/c.json: /duration: number overflow"},
      {"cutscene duration past a float", "cutscenes/c.json", R"({"duration": 1e300, "tracks": []})", sceneWith(cutscene),
       "/duration: expected a positive number of seconds"},
      {"cutscene position of texts", "cutscenes/c.json",
       R"({"duration": 1, "tracks": [{"type": "transform", "keys": [{"time": 0, "position": ["x", 0, 0]}]}]})", sceneWith(cutscene),
       "/tracks/0/keys/0/position: expected an array of 3 numbers"},
      {"cutscene int key past an int", "cutscenes/c.json",
       R"({"duration": 1, "tracks": [{"type": "animator", "keys": [{"time": 0, "parameter": "P", "int": 1e12}]}]})", sceneWith(cutscene),
       "/tracks/0/keys/0: expected a value"},
      {"animator past a double", "animators/a.json", R"({"states": [{"name": "Idle", "length": 1e400}]})", sceneWith(animator),
       "animators/a.json: /states/0/length: number overflow"},
      {"animator float default past a float", "animators/a.json",
       R"({"states": [{"name": "Idle"}], "parameters": [{"name": "S", "type": "float", "default": 1e300}]})", sceneWith(animator),
       "/parameters/0/default: expected a number"},
      {"animator event argument past an int", "animators/a.json",
       R"({"states": [{"name": "Idle", "length": 1, "events": [{"time": 0, "op": "Play", "arg": 99999999999}]}]})", sceneWith(animator),
       "/states/0/events/0/arg: expected an integer, number, text or true/false"},
      {"asset name too long for the file system", "", "",
       sceneWith(R"({"type": "MeshRenderer", "fields": {"materials": ["materials/)" + std::string(5000, 'm') + R"(.json"]}})"),
       "no file \"materials/mmmm"},
  };
}

}  // namespace

TEST(BadContent, IsReportedWithFileAndPointerAndTheSceneRefused) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    // Made anew for each case: the path is the same every time, but the folder is emptied between
    // cases, so no asset of one case can affect the next.
    AssetFolder folder;
    folder.write("scenes/S.json", c.scene);
    // Cases whose fault is in the scene itself have an empty file name and need no second file.
    if (*c.file) folder.write(c.file, c.content);
    engine::EngineOptions options;
    options.assetDir = folder.root;
    // Messages start with this name instead of the scratch path, which is why the table can expect
    // "data/scenes/S.json".
    options.assetDisplayName = "data";
    engine::Engine e(options);
    // Types are registered before loading, since an unknown component type is an error of its own
    // and would hide the one under test.
    registerEngineTypes(e.types());
    registerGameTypes(e.types());
    engine::SceneLoader loader(e);
    std::vector<std::unique_ptr<engine::SceneObject>> out;
    std::vector<std::string> errors;
    EXPECT_FALSE(loader.buildScene("S", out, errors));
    EXPECT_TRUE(out.empty());
    // Stops here on an empty list, because front() below needs an element.
    ASSERT_FALSE(errors.empty());
    // Only the first error is compared, so the fault under test has to be reported ahead of any
    // that follow from it.
    EXPECT_NE(errors.front().find(c.expected), std::string::npos) << errors.front();
  }
}

// Both scenes are broken in different ways, A through its material and B in its own text. Finding
// both messages in one run shows that the first fault does not stop the check.
TEST(BadContent, CheckAssetsReportsItAndGoesOnToTheNextFile) {
  AssetFolder folder;
  folder.write("scenes/build.json", R"({"scenes": ["A", "B"]})");
  folder.write("materials/m.json", R"({"color": ["r", "g", "b"]})");
  folder.write("scenes/A.json", sceneWith(R"({"type": "MeshRenderer", "fields": {"materials": ["materials/m.json"]}})"));
  folder.write("scenes/B.json", sceneWith("", "[1e400, 0, 0]"));
  testing::internal::CaptureStderr();
  const int rc = checkAssets(folder.root, defaultGeneratedDir(), "data");
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(rc, 1);
  // The message chains two pointers: the scene's field that names the material, then the place
  // inside the material file.
  EXPECT_NE(errors.find("data/scenes/A.json: /objects/0/components/0/fields/materials/0: materials/m.json: /color"), std::string::npos)
      << errors;
  EXPECT_NE(errors.find("data/scenes/B.json: /objects/0/position/0: number overflow"), std::string::npos) << errors;
}
