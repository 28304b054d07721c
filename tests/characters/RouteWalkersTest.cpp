// The route walkers' advance rule and the straight-flying loop.
#include <gtest/gtest.h>

#include "characters/PracticeAI.h"
#include "characters/RoboGuideAI.h"
#include "characters/WayPoints.h"
#include "levels/LevelTestScene.h"
#include "platform/world/NavAgent.h"

using leveltest::Scene;

namespace {

// A walker at the origin with no navigation mesh, so it stays put, and `count` waypoints 1 cm
// apart along x: every one lies within both arrival radii (13 cm < 0.2 m), so the walker
// passes one per frame.
template <class W>
W* walkerWithRoute(Scene& s, int count, float spacing = 0.01f) {
  auto* o = s.engine.createObject("Walker");
  o->addComponent<engine::NavAgent>();
  W* w = o->addComponent<W>();
  for (int i = 0; i < count; ++i) {
    auto* wp = s.engine.createObject("WP" + std::to_string(i));
    wp->setPosition({spacing * float(i), 0, 0});
    w->Waypoints.push_back(wp);
  }
  return w;
}

}  // namespace

TEST(RouteWalkers, AdvanceOnePerFrameAndStopAtTheirEnd) {
  struct Case {
    const char* name;
    std::function<RouteWalker*(Scene&)> make;
    int advances;    // "Less Than 13:" / "Greater Than 13:" lines
    int finalIndex;  // guide: 13 advances (0 -> 13); practice: 14 (0 -> 14)
    bool parksOn13;  // the practice robot's last destination is waypoint 13
  };
  const Case cases[] = {
      {"RoboGuideAI", [](Scene& s) -> RouteWalker* { return walkerWithRoute<RoboGuideAI>(s, 14); }, 13, 13, false},
      {"RoboGuideAI, longer list", [](Scene& s) -> RouteWalker* { return walkerWithRoute<RoboGuideAI>(s, 20); }, 13, 13,
       false},
      {"PracticeAI", [](Scene& s) -> RouteWalker* { return walkerWithRoute<PracticeAI>(s, 14); }, 14, 14, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    RouteWalker* w = c.make(s);
    s.frames(40);
    EXPECT_EQ(w->TargetWayPointIndex, c.finalIndex);
    EXPECT_TRUE(w->Reached);
    const int less = int(s.traced("log Less Than 13:").size());
    const int greater = int(s.traced("log Greater Than 13:").size());
    EXPECT_EQ(less + greater, c.advances);
    EXPECT_EQ(greater, c.parksOn13 ? 1 : 0);
    EXPECT_EQ(w->LastWayPointIndex, int(w->Waypoints.size()) - 1);
    // The guide keeps heading for the waypoint at its final index; the practice robot, past its
    // list, parks on index 13.
    const int expectDest = c.parksOn13 ? 13 : c.finalIndex;
    EXPECT_EQ(w->AgentRobo->destination(), w->Waypoints[std::size_t(expectDest)]->position());
  }
}

TEST(RouteWalkers, FarWaypointIsNeverPassed) {
  Scene s;
  auto* w = walkerWithRoute<RoboGuideAI>(s, 14, /*spacing*/ 1.0f);
  s.frames(20);
  // Waypoint 0 is at the walker (advance to 1); waypoint 1 is 1 m away and the walker cannot move.
  EXPECT_EQ(w->TargetWayPointIndex, 1);
  EXPECT_FALSE(w->Reached);
}

TEST(WayPoints, StopZeroNeverAdvancesAndAPositiveRadiusLoops) {
  struct Case {
    float stop;
    int expectMinVisits;  // index changes seen
  };
  for (const Case c : {Case{0.0f, 0}, Case{0.5f, 3}}) {
    SCOPED_TRACE(c.stop);
    Scene s;
    auto* o = s.engine.createObject("Flyer");
    auto* w = o->addComponent<WayPoints>();
    w->Stop = c.stop;
    w->speed = 10;
    for (engine::Vec3 p : {engine::Vec3(0, 0, 2), engine::Vec3(2, 0, 2)}) {
      auto* wp = s.engine.createObject("WP");
      wp->setPosition(p);
      w->wayPoints.push_back(wp);
    }
    int changes = 0;
    int last = w->wayPointIndex;
    float nearest = 1e9f;
    for (int f = 0; f < 120; ++f) {
      s.frames(1);
      if (w->wayPointIndex != last) ++changes;
      last = w->wayPointIndex;
      nearest = std::min(nearest, glm::distance(o->position(), w->wayPoints[0]->position()));
    }
    if (c.stop == 0) {
      EXPECT_EQ(changes, 0);
      EXPECT_EQ(w->wayPointIndex, 0);
      // It flies through the first waypoint and back: 10 m/s * 1/64 s = 0.16 m a frame.
      EXPECT_LT(nearest, 0.16f);
    } else {
      EXPECT_GE(changes, c.expectMinVisits);  // 2 m legs at 10 m/s: a change every ~0.2 s
    }
  }
}
