// `pawruins check-assets`: the game's own assets are clean, and a broken folder is reported
// with the file and the JSON pointer of each fault.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/Runner.h"

namespace {
// Runs checkAssets with stderr captured into a file.
int checkCapturing(const std::string& dir, const std::string& name, std::string& errors) {
  // The process id keeps test processes running side by side from writing to the same file.
  const std::string file = testing::TempDir() + "check-assets-" + std::to_string(::getpid()) + ".txt";
  // Text already buffered belongs to the real stderr, so it has to leave before descriptor 2 is
  // redirected.
  std::fflush(stderr);
  // Keeps a second descriptor on the real stderr, from which it is restored after the check.
  const int saved = ::dup(2);
  FILE* sink = std::fopen(file.c_str(), "w");
  ::dup2(::fileno(sink), 2);
  const int rc = checkAssets(dir, defaultGeneratedDir(), name);
  // Flushed while descriptor 2 still leads to the file; later, the remaining text would go to the
  // real stderr and be absent from the result.
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  std::fclose(sink);
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  errors = ss.str();
  std::remove(file.c_str());
  return rc;
}
}  // namespace

// Runs on the real asset folder, so a fault added to the game's content fails here with its
// message printed.
TEST(CheckAssets, TheGamesScenesAndPrefabsAreClean) {
  std::string errors;
  EXPECT_EQ(checkCapturing(defaultAssetDir().string(), "assets", errors), 0) << errors;
}

// The fixture has a button whose click target is "/Canvas/HUDD", a path at which no object exists.
TEST(CheckAssets, ABrokenFolderNamesTheFileAndThePointer) {
  std::string errors;
  EXPECT_EQ(checkCapturing(std::string(PAWRUINS_TEST_DIR) + "/data/broken_game", "broken_game", errors), 1);
  EXPECT_NE(errors.find("broken_game/scenes/06_GamePlay.json: /objects/1/components/0/fields/onClick/0/target: no object at path \"/Canvas/HUDD\""),
            std::string::npos)
      << errors;
}

namespace {
namespace fs = std::filesystem;

// A copy of the one-level fixture with one change, in a folder of its own.
struct LevelFolder {
  fs::path root;
  // The name has to differ between folders alive at the same time in one process, as the process
  // id alone does not separate them.
  explicit LevelFolder(const std::string& name) {
    root = fs::temp_directory_path() / ("pawruins-level-sources-" + std::to_string(::getpid()) + "-" + name);
    // The copy below would fail on files that already exist, so leftovers are removed first.
    fs::remove_all(root);
    fs::copy(std::string(PAWRUINS_TEST_DIR) + "/data/level_sources", root, fs::copy_options::recursive);
  }
  ~LevelFolder() {
    // Removal failures are dropped here, as a throwing destructor would end the test program.
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  // A missing or malformed file makes the parse throw, so a wrong path in a case fails the test
  // instead of yielding empty JSON.
  nlohmann::json read(const std::string& rel) const {
    std::ifstream in(root / rel);
    return nlohmann::json::parse(in);
  }
  // Replaces the whole file, so a change is made by reading it, editing the JSON and writing all
  // of it back.
  void write(const std::string& rel, const nlohmann::json& j) const { std::ofstream(root / rel) << j.dump(1); }
};
}  // namespace

TEST(CheckAssets, ALevelWithAMissingPieceIsNamedWithThePiece) {
  using Json = nlohmann::json;
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing and get the folder as
    // an argument.
    void (*change)(const LevelFolder&);
    const char* expected;  // "" for the clean fixture
  } cases[] = {
      {"the fixture as it is", [](const LevelFolder&) {}, ""},
      {"no story",
       [](const LevelFolder& f) {
         auto j = f.read("levels/walk.json");
         j.erase("story");
         f.write("levels/walk.json", j);
       },
       "level_sources/levels/walk.json: level 1 (walk) has no \"story\""},
      {"no time limit, not even null",
       [](const LevelFolder& f) {
         // Removing the key is not the same as setting it to null: null is the accepted way to say
         // that a level has no limit.
         auto j = f.read("levels/walk.json");
         j.erase("timeLimit");
         f.write("levels/walk.json", j);
       },
       "level 1 (walk) has no \"timeLimit\": its time limit"},
      {"no start",
       [](const LevelFolder& f) {
         auto j = f.read("levels/walk.json");
         j.erase("start");
         f.write("levels/walk.json", j);
       },
       "level 1 (walk) has no \"start\""},
      {"a negative time limit",
       [](const LevelFolder& f) {
         auto j = f.read("levels/walk.json");
         j["timeLimit"] = -5;
         f.write("levels/walk.json", j);
       },
       "level 1 (walk): /timeLimit: expected its time limit: seconds above 0, or null for none, found -5"},
      {"no content for a mode of the list",
       [](const LevelFolder& f) {
         auto j = f.read("levels/levels.json");
         // Only the list gains a mode. The level file still describes the old ones, so "desert"
         // has no content.
         j["modes"].push_back("desert");
         f.write("levels/levels.json", j);
       },
       "level 1 (walk) has no content for mode \"desert\""},
      {"a listed level with no file",
       [](const LevelFolder& f) {
         auto j = f.read("levels/levels.json");
         // The list already holds "walk", so "run" becomes level 2, the number the message gives.
         j["levels"].push_back("run");
         f.write("levels/levels.json", j);
       },
       "level_sources/levels/levels.json: level 2 (run) cannot be read"},
      {"a level file the list does not name",
       [](const LevelFolder& f) { f.write("levels/old.json", f.read("levels/walk.json")); },
       "level_sources/levels/old.json: no scene reads it"},
      {"a fault in the content is found in the level's file",
       [](const LevelFolder& f) {
         auto j = f.read("levels/walk.json");
         // The nested braces build an array holding one object, [{"type": "NoSuchBehaviour"}],
         // hence the "components/0/type" in the expected pointer.
         j["modes"]["city"]["content"]["components"] = Json::array({{{"type", "NoSuchBehaviour"}}});
         f.write("levels/walk.json", j);
       },
       "level_sources/levels/walk.json: /modes/city/content/components/0/type: unknown component type \"NoSuchBehaviour\""},
      {"the scene keeps level records of its own",
       [](const LevelFolder& f) {
         auto j = f.read("scenes/06_GamePlay.json");
         j["objects"][0]["components"][0]["fields"]["StoryTxt"] = Json::array({"A walk"});
         f.write("scenes/06_GamePlay.json", j);
       },
       "gameManager's StoryTxt comes from the level files; the scene sets it too"},
      {"a level added without its button on the level selection",
       [](const LevelFolder& f) {
         // The level's file is supplied as well, so that the missing button is the fault and not
         // an unreadable level.
         f.write("levels/run.json", f.read("levels/walk.json"));
         auto j = f.read("levels/levels.json");
         j["levels"].push_back("run");
         f.write("levels/levels.json", j);
       },
       "level_sources/scenes/05_LevelSelection.json: /Canvas/Levels0 holds 1 level buttons; levels/levels.json names 2 levels"},
      {"one container short of the modes",
       [](const LevelFolder& f) {
         auto j = f.read("levels/levels.json");
         // The same edit as in the case of the mode without content. One run can report several
         // faults, and this case looks for the one about the containers.
         j["modes"].push_back("desert");
         f.write("levels/levels.json", j);
       },
       "gameManager's ModeContainer needs one entry per mode of levels/levels.json (2)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The index is found by pointer subtraction, which works only because c is a reference into
    // the array. It gives each case its own folder name.
    LevelFolder folder(std::to_string(&c - cases));
    c.change(folder);
    std::string errors;
    const int rc = checkCapturing(folder.root.string(), "level_sources", errors);
    // The unchanged fixture has to pass, otherwise the failures of the other cases would prove
    // nothing about their edits.
    if (!*c.expected) {
      EXPECT_EQ(rc, 0) << errors;
    } else {
      EXPECT_EQ(rc, 1);
      EXPECT_NE(errors.find(c.expected), std::string::npos) << errors;
    }
  }
}
