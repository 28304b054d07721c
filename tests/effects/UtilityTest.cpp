// Activation and lifetime utilities: the repeating sound's timetable, and the delayed
// activation family restarting its delay after a re-activation.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "effects/AutoDestroy.h"
#include "effects/DelayedActivation.h"
#include "effects/Destroy.h"
#include "effects/EffectTypes.h"
#include "effects/Invoke.h"
#include "platform/audio/AudioServices.h"
#include "platform/audio/AudioSource.h"
#include "support/TestEngine.h"

namespace {

// Steps whole frames until the game clock reaches the given time, so it can stop up to a frame
// late. The 1e-9 keeps rounding in the summed frame times from costing an extra frame. A time
// already past runs nothing.
void runUntil(testing_support::TestEngine& t, double gameTime) {
  while (t.engine.time().gameTime() + 1e-9 < gameTime) t.frames(1);
}

}  // namespace

TEST(Invoke, PlaysAt5ThenEvery15Seconds) {
  testing_support::TestEngine t;
  registerEffectTypes(t.engine.types());
  auto& audio = engine::AudioServices::of(t.engine).system();
  auto* o = t.engine.createObject("Radio");
  o->addComponent<engine::AudioSource>();
  o->addComponent<Invoke>();
  std::vector<double> plays;
  // 36 s lies past the third play at 35 and well short of a fourth at 50, so exactly three are
  // expected.
  while (t.engine.time().gameTime() < 36) {
    // Emptied before each frame, so a play is recorded once, with the clock as it stands after the
    // frame that made it.
    audio.clearEvents();
    t.frames(1);
    for (const auto& e : audio.events())
      if (e.kind == engine::AudioEvent::Kind::Play) plays.push_back(t.engine.time().gameTime());
  }
  const double expected[] = {5, 20, 35};  // 5, then 5 + 15, 5 + 30
  ASSERT_EQ(plays.size(), std::size(expected));
  // A play is stamped at the end of its frame, so it may read up to one 60th of a second late; the
  // 1e-6 absorbs rounding.
  for (std::size_t i = 0; i < plays.size(); ++i) EXPECT_NEAR(plays[i], expected[i], 1.0 / 60 + 1e-6) << "play " << i + 1;
}

TEST(SelfDestruction, AutoDestroyAfter3AndDestroyAfter2Seconds) {
  struct Case {
    const char* name;
    std::function<void(engine::SceneObject*)> attach;
    double lifetime;
  };
  const Case cases[] = {
      {"AutoDestroy", [](engine::SceneObject* o) { o->addComponent<AutoDestroy>(); }, 3},
      {"Destroy", [](engine::SceneObject* o) { o->addComponent<Destroy>(); }, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestEngine t;
    registerEffectTypes(t.engine.types());
    auto* o = t.engine.createObject("Spark");
    c.attach(o);
    // The object is gone by the last check, so it is watched through a Ref, which then tests
    // false, and not through the raw pointer.
    engine::Ref<engine::SceneObject> ref(o);
    // The two checks bracket the lifetime: 2.9 and 3.05 s for a life of 3, 1.9 and 2.05 s for a
    // life of 2.
    runUntil(t, c.lifetime - 0.1);
    EXPECT_TRUE(ref);
    runUntil(t, c.lifetime + 0.05);
    EXPECT_FALSE(ref);
  }
}

TEST(DelayedActivation, ADeactivationRestartsTheFullDelay) {
  struct Case {
    const char* name;
    // Adds the behaviour (hide after 2 s) to `host`, aimed at `target`; returns whether the
    // hiding has happened.
    std::function<std::function<bool()>(engine::SceneObject* host, engine::SceneObject* target)> make;
  };
  const Case cases[] = {
      {"AutoActive",
       [](engine::SceneObject* host, engine::SceneObject* target) {
         auto* b = host->addComponent<AutoActive>();
         b->activeStatus = Status::DeActive;
         b->TargetObj = target;
         b->Delay = 2;
         // The check runs long after this lambda returns, so it captures the pointer by value. The
         // object is only switched off, not destroyed, and stays readable.
         return std::function<bool()>([target] { return !target->activeSelf(); });
       }},
      {"SetActiveStatus",
       [](engine::SceneObject* host, engine::SceneObject*) {
         auto* b = host->addComponent<SetActiveStatus>();
         b->activeStatus = ActiveStatus::DeActive;
         b->Delay = 2;
         return std::function<bool()>([host] { return !host->activeSelf(); });
       }},
      {"SetActiveStatusMultiObj",
       [](engine::SceneObject* host, engine::SceneObject* target) {
         auto* b = host->addComponent<SetActiveStatusMultiObj>();
         b->activeStatus = ObjActiveStatus::DeActive;
         b->Delay = 2;
         b->Obj = {target, host};
         // Both must be off: the test itself switches the host off for a while, so the host alone
         // would prove nothing.
         return std::function<bool()>([host, target] { return !target->activeSelf() && !host->activeSelf(); });
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestEngine t;
    registerEffectTypes(t.engine.types());
    auto* host = t.engine.createObject("Host");
    host->setActive(false);  // set up before its first enable
    auto* target = t.engine.createObject("Target");
    auto hidden = c.make(host, target);
    host->setActive(true);  // the first delay would end at 2 s
    runUntil(t, 1.0);
    host->setActive(false);  // stops that wait
    runUntil(t, 1.5);
    host->setActive(true);  // a new full delay: done at 1.5 + 2 = 3.5 s
    // By 3.4 s two wrong timings would show: the first delay left running ends at 2 s, and one
    // merely paused, with 1 s left at 1.5, ends at 2.5.
    runUntil(t, 3.4);
    EXPECT_FALSE(hidden()) << "an old delay fired";
    runUntil(t, 3.55);
    EXPECT_TRUE(hidden());
  }
}

TEST(DelayedActivation, ShowsItsTargetAfterTheDelay) {
  testing_support::TestEngine t;
  registerEffectTypes(t.engine.types());
  auto* target = t.engine.createObject("Door");
  target->setActive(false);
  // The wait runs on a second object, because the target starts inactive.
  auto* trigger = t.engine.createObject("Trigger");
  trigger->setActive(false);
  auto* b = trigger->addComponent<AutoActive>();
  b->activeStatus = Status::Active;
  b->TargetObj = target;
  b->Delay = 0.5f;
  // Enabled only once the fields are set, with the clock still at 0, so 0.45 and 0.55 s fall
  // either side of the 0.5 s delay.
  trigger->setActive(true);
  runUntil(t, 0.45);
  EXPECT_FALSE(target->activeSelf());
  runUntil(t, 0.55);
  EXPECT_TRUE(target->activeSelf());
}
