#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Desktop.h"
#include "platform/desktop/DesktopRuntime.h"

namespace {

namespace fs = std::filesystem;

// How far two frames of the same size are apart.
struct FrameDifference {
  double meanChannel = 0;     // mean absolute difference over every colour channel, 0..255
  double farPixelShare = 0;   // share of pixels with a channel off by more than 24
};

FrameDifference compare(const engine::FramePixels& a, const engine::FramePixels& b) {
  FrameDifference d;
  long long sum = 0, far = 0;
  const size_t pixels = a.rgba.size() / 4;
  for (size_t p = 0; p < pixels; ++p) {
    int worst = 0;
    for (size_t c = 0; c < 3; ++c) {
      const int diff = std::abs(int(a.rgba[p * 4 + c]) - int(b.rgba[p * 4 + c]));
      sum += diff;
      worst = std::max(worst, diff);
    }
    if (worst > 24) ++far;
  }
  d.meanChannel = pixels ? double(sum) / double(pixels * 3) : 0;
  d.farPixelShare = pixels ? double(far) / double(pixels) : 0;
  return d;
}

class GlesParity : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
};

TEST(GlesParityCompare, SeesAShiftedPictureAndAcceptsTheSameOne) {
  engine::FramePixels a, b;
  a.width = b.width = 4;
  a.height = b.height = 1;
  a.rgba = {0, 0, 0, 255, 200, 200, 200, 255, 0, 0, 0, 255, 200, 200, 200, 255};
  b.rgba = {200, 200, 200, 255, 0, 0, 0, 255, 200, 200, 200, 255, 0, 0, 0, 255};
  EXPECT_EQ(compare(a, a).farPixelShare, 0.0);
  EXPECT_EQ(compare(a, b).farPixelShare, 1.0);
  EXPECT_DOUBLE_EQ(compare(a, b).meanChannel, 200.0);
}

// The phones draw on OpenGL ES 3.0: the same scene on an ES context must give the desktop
// context's picture, the world and the widgets alike. Mesa offers both here.
TEST_F(GlesParity, MenuAndLevelLookTheSameOnBothContexts) {
  const fs::path out = fs::temp_directory_path() / "pawruins-gles";
  fs::create_directories(out);
  for (const std::string scene : {"02_MainMenu", "06_GamePlay"}) {
    SCOPED_TRACE(scene);
    engine::FramePixels desktop, es;
    std::string error;
    RunOptions o;
    o.scene = scene;
    o.offline = true;
    o.dataDir = out / ("data-desktop-" + scene);
    fs::remove_all(o.dataDir);
    if (!renderSceneImage(o, 3.0, desktop, error)) {
      if (error.rfind("window:", 0) == 0) GTEST_SKIP() << "no GL window can be made here: " << error;
      FAIL() << error;
    }
    // Where desktop GL works Mesa has ES too: a missing ES context is a failure, not a skip.
    o.dataDir = out / ("data-es-" + scene);
    fs::remove_all(o.dataDir);
    ASSERT_TRUE(renderSceneImage(o, 3.0, es, error, {.gles = true})) << error;
    ASSERT_EQ(es.width, desktop.width);
    ASSERT_EQ(es.height, desktop.height);
    std::string werr;
    engine::writePng(desktop, out / (scene + "-desktop.png"), werr);
    engine::writePng(es, out / (scene + "-es.png"), werr);
    // A drawn picture, not two blank ones that agree.
    EXPECT_GE(es.distinctColours(100), 12) << "image kept at " << (out / (scene + "-es.png"));
    const FrameDifference d = compare(desktop, es);
    EXPECT_LT(d.meanChannel, 0.5) << "images kept in " << out;
    EXPECT_LT(d.farPixelShare, 0.001) << "images kept in " << out;
  }
}

}  // namespace
