// `pawruins check-assets`: the game's own assets are clean, and a broken folder is reported
// with the file and the JSON pointer of each fault.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "app/Runner.h"

namespace {
// Runs checkAssets with stderr captured into a file.
int checkCapturing(const std::string& dir, const std::string& name, std::string& errors) {
  const std::string file = testing::TempDir() + "check-assets-" + std::to_string(::getpid()) + ".txt";
  std::fflush(stderr);
  const int saved = ::dup(2);
  FILE* sink = std::fopen(file.c_str(), "w");
  ::dup2(::fileno(sink), 2);
  const int rc = checkAssets(dir, defaultGeneratedDir(), name);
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

TEST(CheckAssets, TheGamesScenesAndPrefabsAreClean) {
  std::string errors;
  EXPECT_EQ(checkCapturing(defaultAssetDir().string(), "assets", errors), 0) << errors;
}

TEST(CheckAssets, ABrokenFolderNamesTheFileAndThePointer) {
  std::string errors;
  EXPECT_EQ(checkCapturing(std::string(PAWRUINS_TEST_DIR) + "/data/broken_game", "broken_game", errors), 1);
  EXPECT_NE(errors.find("broken_game/scenes/06_GamePlay.json: /objects/1/components/0/fields/onClick/0/target: no object at path \"/Canvas/HUDD\""),
            std::string::npos)
      << errors;
}
