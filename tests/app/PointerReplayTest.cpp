// A replay's finger works headless as on a phone: held on the on-screen joystick it walks the
// cat and lifted it stops; dragged over the world it turns the follow rig.
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "app/Replay.h"
#include "app/ReplayHandlers.h"
#include "app/Runner.h"
#include "platform/core/Engine.h"
#include "platform/input/PointerRouter.h"
#include "platform/rig/FreeLookRig.h"

namespace {

TEST(PointerReplay, DrivesTheTouchJoystickAndTheRigHeadless) {
  const auto data = std::filesystem::temp_directory_path() / ("pawruins-pointer-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  RunOptions o;
  o.scene = "06_GamePlay";
  o.offline = true;
  o.dataDir = data;
  std::vector<std::string> errors;
  o.traceCapture = [&](const std::string& line) {
    if (line.find("r.txt") != std::string::npos) errors.push_back(line);
  };
  std::string error;
  auto e = createGameEngine(o, error);
  ASSERT_TRUE(e) << error;
  ASSERT_TRUE(startFirstScene(*e, o, error)) << error;
  Replay replay;
  // The joystick's centre is (260, 260): a thumb pushed 160 px up is full forward. The drag
  // starts in the open street, right of the joystick and below the HUD, and goes 200 px right.
  ASSERT_TRUE(replay.parse("1.0 pointer 260 260 down\n1.1 pointer 260 420 move\n3.0 pointer 260 420 up\n"
                           "4.0 pointer 1000 500 down\n4.2 pointer 1200 500 move\n4.4 pointer 1200 500 up\n",
                           "r.txt", error))
      << error;
  ReplayHandlers handlers;
  installReplayHandlers(handlers);
  engine::SceneObject* cat = e->findObject("/Player");
  ASSERT_TRUE(cat);
  auto* rig = e->findComponent<engine::FreeLookRig>();
  ASSERT_TRUE(rig);
  engine::Vec3 atPress, atLift, later;
  float yawBefore = 0;
  const double dt = 1.0 / 60;
  for (int f = 0; f < 5 * 60; ++f) {
    const double now = e->time().realTime();
    if (std::abs(now - 1.0) < dt / 2) atPress = cat->position();
    if (std::abs(now - 3.2) < dt / 2) atLift = cat->position();
    if (std::abs(now - 3.9) < dt / 2) {
      later = cat->position();
      yawBefore = rig->yaw;
    }
    engine::PointerRouter::of(*e).endRound();
    replay.applyDue(*e, now, handlers);
    e->frame(dt);
  }
  auto ground = [](engine::Vec3 v) { return glm::length(engine::Vec2(v.x, v.z)); };
  EXPECT_GT(ground(atLift - atPress), 3.0f) << "two seconds on the joystick should walk the cat some metres";
  EXPECT_LT(ground(later - atLift), 0.05f) << "a lifted thumb stops the cat";
  EXPECT_NEAR(rig->yaw - yawBefore, 200 * engine::PointerRouter::kOrbitPerPixel, 1e-3f) << "the drag turns the rig";
  EXPECT_TRUE(errors.empty()) << errors.front();
  e.reset();
  std::filesystem::remove_all(data);
}

}  // namespace
