// Trigger volumes as behaviours hear them: enter and leave on both sides, in step with the
// character's motion, and a leave for every way a body can go away.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "WorldTestScene.h"

using testing::ElementsAre;
using testing::UnorderedElementsAre;
using worldtest::Listener;
using worldtest::Vec3;

namespace {

constexpr float kStride = 0.05f;  // metres per physics step, 2.5 m/s

// The zone is a 1 m cube centred on the origin at standing height: its faces are z = -0.5 and
// z = +0.5. The capsule (radius 0.3) overlaps it while -0.8 < z < 0.8.
struct Walkthrough : worldtest::World {
  Walkthrough() {
    ground();
    zone = box("Zone", {0, 0.6f, 0}, {1, 1, 1}, /*trigger*/ true);
    zoneEar = listen(&zone->object(), "zone");
    cat = character("Cat", 0, -3.02f);
    catEar = listen(&cat->object(), "cat");
    catEar->logHits = false;  // it touches the ground: other tests cover collision-begin
  }
  void walk(int strides) {
    for (int i = 0; i < strides; ++i) {
      cat->move({0, 0, kStride});
      steps(1);
    }
  }
  engine::BoxCollider* zone;
  engine::CharacterBody* cat;
  Listener* zoneEar;
  Listener* catEar;
};

}  // namespace

TEST(TriggerNotifications, BothSidesHearEnterThenLeaveWhileWalkingThrough) {
  Walkthrough w;
  // z after n strides is -3.02 + 0.05 n: -0.82 after 44 (outside), -0.77 after 45 (inside).
  w.walk(44);
  EXPECT_TRUE(w.log.empty());
  w.walk(1);
  // The zone was made first, so it is the lower body of the pair and hears first.
  EXPECT_THAT(w.log, ElementsAre("zone:enter Cat", "cat:enter Zone"));
  ASSERT_EQ(w.catEar->positionsAtEnter.size(), 1u);
  EXPECT_NEAR(w.catEar->positionsAtEnter[0].z, -0.77f, 1e-3f);

  // Still inside at 0.78 (n = 76), out at 0.83 (n = 77): 31 more strides inside, then one out.
  w.walk(31);
  EXPECT_EQ(w.log.size(), 2u);
  w.walk(1);
  EXPECT_THAT(w.log, ElementsAre("zone:enter Cat", "cat:enter Zone", "zone:exit Cat", "cat:exit Zone"));
}

TEST(TriggerNotifications, BehavioursHearWhetherEnabledOrNotButNotOnInactiveObjects) {
  Walkthrough w;
  w.zoneEar->setEnabled(false);
  auto* spare = w.engine.createObject("Spare");
  w.listen(spare, "spare");  // no collider: never hears anything
  w.walk(45);
  EXPECT_THAT(w.log, ElementsAre("zone:enter Cat", "cat:enter Zone"));
}

TEST(TriggerNotifications, EveryWayOfGoingAwaySendsTheLeave) {
  struct Case {
    const char* name;
    std::function<void(Walkthrough&)> goAway;
    std::vector<std::string> heard;  // after the two enters
    bool comesBack;                  // reversed, the enter is heard again
    std::function<void(Walkthrough&)> comeBack;
  };
  const std::vector<Case> cases = {
      // The cat's own behaviours are on an inactive object: only the zone hears.
      {"cat deactivated", [](Walkthrough& w) { w.cat->object().setActive(false); }, {"zone:exit Cat"}, true,
       [](Walkthrough& w) { w.cat->object().setActive(true); }},
      {"zone deactivated", [](Walkthrough& w) { w.zone->object().setActive(false); }, {"cat:exit Zone"}, true,
       [](Walkthrough& w) { w.zone->object().setActive(true); }},
      // Both objects stay active, so both sides hear.
      {"cat collider disabled", [](Walkthrough& w) { w.cat->setEnabled(false); }, {"zone:exit Cat", "cat:exit Zone"},
       true, [](Walkthrough& w) { w.cat->setEnabled(true); }},
      {"zone collider disabled", [](Walkthrough& w) { w.zone->setEnabled(false); },
       {"zone:exit Cat", "cat:exit Zone"}, true, [](Walkthrough& w) { w.zone->setEnabled(true); }},
      // Destroyed at the end of the frame: the zone hears then, the cat's behaviours are going too.
      {"cat destroyed", [](Walkthrough& w) { w.cat->object().destroy(); }, {"zone:exit Cat"}, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Walkthrough w;
    w.walk(50);  // z = -0.52: inside
    ASSERT_EQ(w.log.size(), 2u);
    w.log.clear();
    c.goAway(w);
    w.engine.endOfFrame();  // the sweep of destroyed objects; nothing else is due
    EXPECT_EQ(w.log, c.heard);
    w.log.clear();
    w.steps(5);
    EXPECT_TRUE(w.log.empty()) << "nothing more while gone; first: " << (w.log.empty() ? "" : w.log[0]);
    if (c.comesBack) {
      c.comeBack(w);
      w.steps(1);
      // A body that comes back is a new body, so which side hears first may change.
      EXPECT_THAT(w.log, UnorderedElementsAre("zone:enter Cat", "cat:enter Zone"));
    }
  }
}

TEST(TriggerNotifications, ABehaviourMayDestroyOrDeactivateTheOtherSideWhileHearing) {
  for (const bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroy" : "deactivate");
    Walkthrough w;
    w.zoneEar->onFirst = [destroy](Listener&, engine::Collider& other) {
      if (destroy)
        other.object().destroy();
      else
        other.object().setActive(false);
    };
    w.walk(45);
    w.steps(3);
    // The cat's own enter is dropped: it was gone before its turn came.
    EXPECT_THAT(w.log, ElementsAre("zone:enter Cat", "zone:exit Cat"));
  }
}

TEST(TriggerNotifications, TimeScaleZeroHoldsTriggersBack) {
  Walkthrough w;
  w.engine.time().setTimeScale(0);
  w.walk(50);  // moved right into the zone, but no physics step runs
  w.frames(30);
  EXPECT_TRUE(w.log.empty());
  w.engine.time().setTimeScale(1);
  w.steps(1);
  EXPECT_THAT(w.log, ElementsAre("zone:enter Cat", "cat:enter Zone"));
}
