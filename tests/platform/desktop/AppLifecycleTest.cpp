#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "app/Runner.h"
#include "platform/core/Engine.h"
#include "platform/desktop/DesktopRuntime.h"

namespace {

class AppLifecycle : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
};

void push(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  SDL_PushEvent(&e);
}

// A phone sends these as the app leaves the screen, comes back, runs short of memory or is
// ended: the game must be told, and must not draw while it is away (the GL surface is gone).
TEST_F(AppLifecycle, BackgroundStopsDrawingUntilTheAppIsInFrontAgain) {
  std::string error;
  engine::WindowOptions wo;
  wo.vsync = false;
  auto rt = engine::DesktopRuntime::open(wo, error);
  if (!rt) GTEST_SKIP() << "no GL window can be made here: " << error;
  RunOptions o;
  o.offline = true;
  auto e = createGameEngine(o, error);
  ASSERT_TRUE(e) << error;
  rt->attach(*e);
  ASSERT_TRUE(startFirstScene(*e, o, error)) << error;
  auto frame = [&] {
    engine::WindowEvents ev = rt->pollEvents(1.0f / 60);
    e->frame(1.0 / 60);
    rt->present();
    return ev;
  };
  frame();
  EXPECT_FALSE(rt->inBackground());
  EXPECT_EQ(rt->stats().framesDrawn, 1);

  push(SDL_APP_WILLENTERBACKGROUND);
  push(SDL_APP_DIDENTERBACKGROUND);
  engine::WindowEvents ev = frame();
  EXPECT_TRUE(ev.background);
  EXPECT_TRUE(rt->inBackground());
  // Still away in the next round, with no new event; the game runs but nothing is drawn.
  ev = frame();
  EXPECT_FALSE(ev.background);
  EXPECT_TRUE(rt->inBackground());
  EXPECT_EQ(rt->stats().framesDrawn, 1);

  push(SDL_APP_WILLENTERFOREGROUND);
  push(SDL_APP_DIDENTERFOREGROUND);
  frame();
  EXPECT_FALSE(rt->inBackground());
  EXPECT_EQ(rt->stats().framesDrawn, 2);

  // The round's last event decides: back in front, then away again, is away.
  push(SDL_APP_DIDENTERFOREGROUND);
  push(SDL_APP_WILLENTERBACKGROUND);
  rt->pollEvents(0.016f);
  EXPECT_TRUE(rt->inBackground());

  push(SDL_APP_LOWMEMORY);
  push(SDL_APP_TERMINATING);
  ev = rt->pollEvents(0.016f);
  EXPECT_TRUE(ev.lowMemory);
  EXPECT_TRUE(ev.terminating);
  EXPECT_FALSE(ev.quit);
}

}  // namespace
