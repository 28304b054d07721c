#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/core/AssetReader.h"
#include "platform/services/ScratchDir.h"

namespace engine {
namespace {

void write(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// Two roots like the game's: its asset folder first, then the files made at build time.
class AssetReading : public ::testing::Test {
 protected:
  void SetUp() override {
    write(dir.path() / "assets" / "scenes" / "a.json", "{\"from\": \"assets\"}");
    write(dir.path() / "assets" / "shared.txt", "assets wins");
    write(dir.path() / "generated" / "shared.txt", "generated loses");
    write(dir.path() / "generated" / "clips" / "c.wav", std::string("RIFF\0\0\0\0WAVE", 12));
    std::filesystem::create_directories(dir.path() / "assets" / "folder.json");
  }
  testing::ScratchDir dir;
  AssetReader reader{{dir.path() / "assets", dir.path() / "generated"}};
};

TEST_F(AssetReading, FilesAreFoundInRootOrderAndReadWhole) {
  std::string bytes, error;
  ASSERT_TRUE(reader.read("shared.txt", bytes, error)) << error;
  EXPECT_EQ(bytes, "assets wins");
  ASSERT_TRUE(reader.read("clips/c.wav", bytes, error)) << error;
  EXPECT_EQ(bytes, std::string("RIFF\0\0\0\0WAVE", 12));  // binary, NULs kept
  ASSERT_TRUE(reader.read("clips/c.wav", bytes, error, 4)) << error;
  EXPECT_EQ(bytes, "RIFF");
  EXPECT_EQ(reader.locate("scenes/a.json"), (dir.path() / "assets" / "scenes" / "a.json").string());
}

TEST_F(AssetReading, NamesOutsideTheRootsOrNotFilesAreNotThere) {
  // A name too long for the file system is just missing, never an exception.
  const std::string tooLong(5000, 'x');
  for (const std::string name : {"", "missing.json", "../assets/shared.txt", "scenes/../shared.txt",
                                 "/etc/passwd", "folder.json", "scenes\\a.json", tooLong.c_str()}) {
    SCOPED_TRACE(name.substr(0, 40));
    EXPECT_FALSE(reader.exists(name));
    std::string bytes, error;
    EXPECT_FALSE(reader.read(name, bytes, error));
    EXPECT_NE(error.find("no file"), std::string::npos) << error;
  }
}

TEST_F(AssetReading, AnUnreadableFileIsAnErrorNotAnEmptyFile) {
  // A folder opens like a file on Linux; reading it must fail, not give zero bytes.
  std::string bytes, error;
  EXPECT_FALSE(AssetReader::readFile((dir.path() / "assets" / "folder.json").string(), bytes, error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
  EXPECT_FALSE(AssetReader::readFile((dir.path() / "nowhere.json").string(), bytes, error));
  EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;
}

TEST(AssetRootsTest, AnExplicitFolderWinsElseTheBuildFolderBesideTheBinary) {
  setenv("PAWRUINS_ASSETS", "/somewhere/assets", 1);
  setenv("PAWRUINS_GENERATED", "/somewhere/generated", 1);
  AssetRoots r = findAssetRoots();
  EXPECT_EQ(r.assets, "/somewhere/assets");
  EXPECT_EQ(r.generated, "/somewhere/generated");
  unsetenv("PAWRUINS_ASSETS");
  unsetenv("PAWRUINS_GENERATED");
  // The test binary lives in a build folder, which links the game's assets beside it.
  r = findAssetRoots();
  EXPECT_TRUE(std::filesystem::is_regular_file(r.assets / "scenes" / "build.json")) << r.assets;
  EXPECT_EQ(r.generated.filename(), "generated");
}

}  // namespace
}  // namespace engine
