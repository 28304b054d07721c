#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "app/Desktop.h"
#include "platform/core/Engine.h"
#include "platform/desktop/DesktopRuntime.h"

namespace {

namespace fs = std::filesystem;

// Every scene of the build order, drawn in SDL's offscreen driver after two seconds of play,
// must show a picture: many colours, each on a fair number of pixels. A blank, one-colour or
// speckled frame fails. The images are kept for a person to look at.
class DesktopSmoke : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
};

std::vector<std::string> buildOrder() {
  RunOptions o;
  o.offline = true;
  std::string error;
  auto e = createGameEngine(o, error);
  return e ? e->buildOrder() : std::vector<std::string>{};
}

TEST_F(DesktopSmoke, EveryScenePaintsAPicture) {
  const auto scenes = buildOrder();
  ASSERT_FALSE(scenes.empty()) << "no build order in " << defaultAssetDir();
  const fs::path out = fs::temp_directory_path() / "pawruins-smoke";
  fs::create_directories(out);
  for (const auto& scene : scenes) {
    SCOPED_TRACE(scene);
    RunOptions o;
    o.scene = scene;
    o.offline = true;
    o.dataDir = out / ("data-" + scene);
    fs::remove_all(o.dataDir);
    engine::FramePixels px;
    std::string error;
    if (!renderSceneImage(o, 2.0, px, error)) {
      if (error.rfind("window:", 0) == 0) GTEST_SKIP() << "no GL window can be made here: " << error;
      ADD_FAILURE() << error;
      continue;
    }
    ASSERT_EQ(px.width, 1280);
    ASSERT_EQ(px.height, 720);
    std::string werr;
    EXPECT_TRUE(engine::writePng(px, out / (scene + ".png"), werr)) << werr;
    // A drawn scene has shading, text edges and pictures: at least a dozen colours that each
    // cover 100 pixels or more (a clear colour alone gives one).
    EXPECT_GE(px.distinctColours(100), 12) << "image kept at " << (out / (scene + ".png"));
  }
}

// The offscreen driver's swaps return at once whatever swap interval it accepts: a window there
// must pace its own frames, or the loop spins and every core rasterises frames nobody sees.
TEST_F(DesktopSmoke, OffscreenWindowPacesItsOwnFrames) {
  engine::WindowOptions wo;
  wo.vsync = true;
  std::string error;
  auto rt = engine::DesktopRuntime::open(wo, error);
  if (!rt) GTEST_SKIP() << "no GL window can be made here: " << error;
  EXPECT_FALSE(rt->swapWaitsForScreen());
}

struct Played {
  std::vector<std::string> lines;
  std::string error;
};

Played play(const fs::path& replay, bool drawn) {
  const fs::path data = fs::temp_directory_path() / ("pawruins-drawn-" + std::to_string(::getpid()) + (drawn ? "-w" : "-h"));
  fs::remove_all(data);
  Played r;
  RunOptions o;
  o.scene = "06_GamePlay";
  o.offline = true;
  o.dataDir = data;
  o.replayFile = replay.string();
  o.runFor = 8.0;
  o.fps = 30;  // every frame is drawn, in software: fewer of them
  o.traceCapture = [&](const std::string& line) { r.lines.push_back(line); };
  if (drawn) {
    engine::FramePixels px;
    if (!renderSceneImage(o, *o.runFor, px, r.error, {.drawEveryFrame = true}) && r.error.empty()) r.error = "no picture";
  } else if (runHeadless(o) != 0) {
    r.error = "the headless run failed";
  }
  fs::remove_all(data);
  return r;
}

// One game, however it is shown: the same replay of the stick gives the same trace headless and
// drawn every frame, since the cat steers by the camera and the camera's placement is part of
// the game's frame, not of the drawing.
TEST_F(DesktopSmoke, AStickReplayGivesTheSameTraceHeadlessAndDrawn) {
  const fs::path replay = fs::temp_directory_path() / ("pawruins-stick-" + std::to_string(::getpid()) + ".replay");
  {
    // Sideways while the rig is still locked to the cat's heading (its first 2 s), then up the
    // street, across and back: a camera placed otherwise steers the cat elsewhere, into walls
    // sooner or later, and its footsteps fall at other times.
    std::ofstream out(replay);
    out << "0.2 stick 1 0\n1.4 stick 0 1\n4.5 stick -0.7 0.7\n6.0 stick 0.5 -1\n7.5 stick 0 0\n";
  }
  const Played headless = play(replay, false);
  const Played drawn = play(replay, true);
  fs::remove(replay);
  if (drawn.error.rfind("window:", 0) == 0) GTEST_SKIP() << "no GL window can be made here: " << drawn.error;
  ASSERT_EQ(headless.error, "");
  ASSERT_EQ(drawn.error, "");
  // The cat walked: the run is not the same trace because nothing happened.
  int steps = 0;
  for (const auto& l : headless.lines) steps += l.find("clip=footstep") != std::string::npos;
  EXPECT_GT(steps, 20);
  const auto [h, d] = std::mismatch(headless.lines.begin(), headless.lines.end(), drawn.lines.begin(), drawn.lines.end());
  EXPECT_TRUE(h == headless.lines.end() && d == drawn.lines.end())
      << "the traces part at line " << (h - headless.lines.begin()) << ":\n  headless: "
      << (h == headless.lines.end() ? "(end)" : *h) << "\n  drawn:    " << (d == drawn.lines.end() ? "(end)" : *d);
}

TEST(DesktopFramePixels, CountsColoursWithEnoughPixels) {
  engine::FramePixels px;
  px.width = 4;
  px.height = 1;
  // Three red pixels and one blue: two colours, one of them on three pixels.
  px.rgba = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255};
  EXPECT_EQ(px.distinctColours(), 2);
  EXPECT_EQ(px.distinctColours(3), 1);
  EXPECT_EQ(px.distinctColours(4), 0);
}

}  // namespace
