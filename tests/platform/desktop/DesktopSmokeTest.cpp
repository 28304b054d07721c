#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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
