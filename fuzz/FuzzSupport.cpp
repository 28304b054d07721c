/*
 * Puts a fuzz input on disk where the engine looks for a file, then loads it with the real scene
 * loader. loadAssetThroughScene writes the input and a scene that uses it into an emptied folder,
 * and loadSceneChecked builds a new engine over that folder and tests the outcome. A failed test
 * goes to fault, whose abort libFuzzer reports as a crash.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include <spdlog/spdlog.h>

#include "game_types.h"
#include "platform/EngineTypes.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneObject.h"

namespace fuzz {

std::filesystem::path freshDir(const std::string& name) {
  // The process id keeps fuzzing jobs that run side by side out of each other's folders.
  const auto dir = std::filesystem::temp_directory_path() / ("pawruins-fuzz-" + std::to_string(::getpid())) / name;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir);
  return dir;
}

std::filesystem::path gameAssetDir() { return std::filesystem::path(PAWRUINS_SOURCE_DIR) / "assets"; }

void writeFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

void writeFile(const std::filesystem::path& file, const std::string& text) {
  writeFile(file, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

std::unique_ptr<engine::Engine> makeEngine(const std::filesystem::path& assetDir) {
  engine::EngineOptions options;
  options.assetDir = assetDir;
  options.generatedDir = gameAssetDir();
  options.assetDisplayName = "fuzz";
  auto e = std::make_unique<engine::Engine>(options);
  registerEngineTypes(e->types());
  registerGameTypes(e->types());
  registerGameSections(*e);
  return e;
}

void loadSceneChecked(const std::filesystem::path& assetDir) {
  auto e = makeEngine(assetDir);
  engine::SceneLoader loader(*e);
  std::vector<std::unique_ptr<engine::SceneObject>> out;
  std::vector<std::string> errors;
  const bool ok = loader.buildScene("Fuzz", out, errors);
  // Only a refusal is tested: a scene that loads passes whatever messages it collected.
  if (!ok && errors.empty()) fault("a scene was refused without a message");
  if (!ok && !out.empty()) fault("a refused scene still built objects");
}

void loadAssetThroughScene(const std::uint8_t* data, std::size_t size, const std::string& relativeFile,
                           const std::string& componentJson) {
  const auto dir = freshDir("assets");
  writeFile(dir / relativeFile, data, size);
  // componentJson is pasted in as it stands, so it must be one complete JSON object. The input
  // stays in its own file and cannot break this text.
  writeFile(dir / "scenes" / "Fuzz.json", R"({"objects": [{"name": "Holder", "components": [)" + componentJson + "]}]}");
  loadSceneChecked(dir);
}

void fault(const std::string& what) {
  std::fprintf(stderr, "fuzz: %s\n", what.c_str());
  std::abort();
}

}  // namespace fuzz

// Before the first input: the game's log lines would bury libFuzzer's report.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  spdlog::set_level(spdlog::level::off);
  return 0;
}
