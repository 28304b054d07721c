// Replay files: checked when loaded (a bad line named by file and line), then played on a game
// engine with no scene.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "app/Replay.h"
#include "app/ReplayHandlers.h"
#include "app/Runner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = fuzz::freshDir("replay") / "fuzz.replay";
  fuzz::writeFile(file, data, size);
  Replay replay;
  std::string error;
  if (!replay.load(file.string(), error)) {
    if (error.rfind(file.string() + ":", 0) != 0) fuzz::fault("a refused replay that does not name its file: " + error);
    return 0;
  }
  RunOptions options;
  options.dataDir = fuzz::freshDir("data");
  options.assetDir = fuzz::gameAssetDir();
  options.generatedDir = fuzz::gameAssetDir();  // no pictures or clips: nothing is drawn or heard
  auto engine = createGameEngine(options, error);
  if (!engine) fuzz::fault("no game engine: " + error);
  ReplayHandlers handlers;
  installReplayHandlers(handlers);
  replay.applyDue(*engine, Replay::kMaxSeconds, handlers);
  return 0;
}
