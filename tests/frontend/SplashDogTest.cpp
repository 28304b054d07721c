// The splash as it ships: the dog marker is drawn at the start of the loading bar, and a second
// after the bar starts filling it is drawn at the bar's end.
#include <gtest/gtest.h>

#include <string>

#include "app/Runner.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widget.h"

namespace {

TEST(SplashDog, JumpsToTheEndOfTheBarOnScreen) {
  RunOptions o;
  o.offline = true;
  std::string error;
  auto e = createGameEngine(o, error);
  ASSERT_NE(e, nullptr) << error;
  ASSERT_TRUE(e->loadSceneNow("01_Splash", error)) << error;
  engine::SceneObject* dog = e->findObject("/SplashCanvas/LoadingDog");
  engine::SceneObject* bar = e->findObject("/SplashCanvas/LoadingBarBg");
  ASSERT_TRUE(dog && bar);
  const auto* marker = dog->getComponent<engine::Widget>();
  const auto* barRect = bar->getComponent<engine::Widget>();
  ASSERT_TRUE(marker && barRect);

  e->frame(0.05);
  const engine::Widget::Rect track = barRect->rect();
  const float startX = marker->canvasPosition().x;
  EXPECT_LT(startX, track.center().x - track.extent().x / 4) << "the marker starts at the bar's left end";
  for (int i = 0; i < 16; ++i) e->frame(0.05);  // 0.85 s: not yet
  EXPECT_EQ(marker->canvasPosition().x, startX);
  for (int i = 0; i < 6; ++i) e->frame(0.05);  // 1.15 s
  const float endX = marker->canvasPosition().x;
  EXPECT_GT(endX, track.center().x + track.extent().x / 4) << "the marker should be drawn at the bar's right end";
  EXPECT_EQ(e->activeSceneName(), "01_Splash");
}

}  // namespace
