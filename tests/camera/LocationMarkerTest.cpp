// The destination marker on the HUD: screen bounds, the flip behind the camera, hiding within
// 5 m and the distance text.
#include <gtest/gtest.h>

#include <string>

#include "camera/LocationMarker.h"
#include "gameplay/gameManager.h"
#include "platform/EngineTypes.h"
#include "platform/render/Camera.h"
#include "support/TestEngine.h"

namespace {

using engine::Vec2;
using engine::Vec3;

struct MarkerFixture : ::testing::Test {
  testing_support::TestEngine t{std::string(PAWRUINS_TEST_DIR) + "/camera/data"};
  engine::SceneObject* hud = nullptr;
  engine::SceneObject* destination = nullptr;
  LocationMarker* marker = nullptr;

  void SetUp() override {
    registerEngineTypes(t.engine.types());
    t.engine.device().setScreenSize({1920, 1080});  // the reference canvas: no scaling
    hud = t.engine.createObject("HUD");
    hud->addComponent<engine::Canvas>();
    // The gameplay controller only lends its HUD here; kept inactive so none of its own steps run.
    auto* gmObject = t.engine.createObject("GameManager");
    gmObject->setActive(false);
    auto* gm = gmObject->addComponent<gameManager>();
    gm->hud = hud;
    gameManager::instance = gm;
    auto* cam = t.engine.createObject("Main Camera");
    cam->tag = "MainCamera";
    cam->addComponent<engine::Camera>()->fieldOfView = 60;  // at the origin, looking along +z
    destination = t.engine.createObject("Destination");
    destination->setPosition({0, 0, 20});
    marker = destination->addComponent<LocationMarker>();
    marker->mapPrefab.path = "prefabs/Marker.json";
  }
  void TearDown() override { gameManager::instance.reset(); }
};

}  // namespace

TEST_F(MarkerFixture, StaysInItsBandFlipsBehindAndHidesClose) {
  t.frames(1, 0.02);
  ASSERT_TRUE(marker->img) << "the marker was not created under the HUD";
  ASSERT_TRUE(marker->Meter);
  EXPECT_EQ(marker->img->object().parent(), hud);
  EXPECT_EQ(marker->targets.get(), t.engine.findObject("/Main Camera"));

  // Image 100 x 50 on a 1920 x 1080 screen: minX = (100 + 150) / 2 = 125, maxX = 1795,
  // minY = 25, maxY = 1080 + 70 - 125 = 1025 (the top keeps the horizontal margin).
  const auto b = LocationMarker::boundsFor(100, 50, 1920, 1080);
  EXPECT_FLOAT_EQ(b.minX, 125);
  EXPECT_FLOAT_EQ(b.maxX, 1795);
  EXPECT_FLOAT_EQ(b.minY, 25);
  EXPECT_FLOAT_EQ(b.maxY, 1025);

  struct Case {
    const char* name;
    Vec3 position;
    Vec3 offset;
    bool shown;
    Vec2 expected;  // marker centre, pixels
    const char* text;
  };
  const Case cases[] = {
      {"ahead", {0, 0, 20}, {0, 0, 0}, true, {960, 540}, "20 M"},
      {"offset", {0, 0, 20}, {30, -40, 0}, true, {990, 500}, "20 M"},
      {"far right", {100, 0, 10}, {0, 0, 0}, true, {1795, 540}, "100 M"},  // sqrt(10100) = 100.5
      {"far left", {-100, 0, 10}, {0, 0, 0}, true, {125, 540}, "100 M"},
      {"high above", {0, 100, 10}, {0, 0, 0}, true, {960, 1025}, "100 M"},
      {"far below", {0, -100, 10}, {0, 0, 0}, true, {960, 25}, "100 M"},
      // Straight behind projects to the centre, x = 960 + offset: left of 1920 / 2 goes right.
      {"behind, left of centre", {0, 0, -10}, {-10, 0, 0}, true, {1795, 540}, "10 M"},
      {"behind, right of centre", {0, 0, -10}, {10, 0, 0}, true, {125, 540}, "10 M"},
      {"4.9 m", {0, 0, 4.9f}, {0, 0, 0}, false, {960, 540}, "4 M"},
      {"5.0 m", {0, 0, 5.0f}, {0, 0, 0}, true, {960, 540}, "5 M"},
      {"12.7 m", {0, 0, 12.7f}, {0, 0, 0}, true, {960, 540}, "12 M"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    destination->setPosition(c.position);
    marker->offSet = c.offset;
    t.frames(1, 0.02);
    EXPECT_EQ(marker->img->object().activeSelf(), c.shown);
    EXPECT_EQ(marker->Meter->object().activeSelf(), c.shown);
    const Vec2 centre = marker->img->rect().center();
    EXPECT_NEAR(centre.x, c.expected.x, 0.05f);
    EXPECT_NEAR(centre.y, c.expected.y, 0.05f);
    EXPECT_EQ(marker->Meter->text, c.text);
  }

  // Disabling the behaviour hides the marker; enabling it shows it again.
  marker->setEnabled(false);
  EXPECT_FALSE(marker->img->object().activeSelf());
  marker->setEnabled(true);
  EXPECT_TRUE(marker->img->object().activeSelf());
}
