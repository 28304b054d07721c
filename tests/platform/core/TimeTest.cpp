// Clocks, timed sequences and scheduled calls.
#include <gtest/gtest.h>

#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

class Stepper : public engine::Behaviour {
 public:
  int physicsSteps = 0, scheduledCalls = 0;
  std::vector<std::string> ownLog;
  std::vector<std::string>* out = &ownLog;  // a test may point it outside, to outlive the behaviour
  std::vector<std::string>& log = ownLog;
  static void describe(engine::TypeInfo<Stepper>& t) { t.op("Tick", &Stepper::Tick); }
  void Tick() { ++scheduledCalls; }
  void onPhysicsStep() override { ++physicsSteps; }
  engine::Sequence scaled() {
    out->push_back("scaled begins");
    co_await engine::wait(1.0);
    out->push_back("scaled after 1 s");
  }
  engine::Sequence real() {
    co_await engine::waitReal(1.0);
    out->push_back("real after 1 s");
  }
  engine::Sequence tenTenths(int& doneAtFrame) {
    for (int i = 0; i < 10; ++i) co_await engine::wait(0.1);
    doneAtFrame = int(engine().time().frameCount());
  }
};

struct Fixture {
  TestEngine t;
  Stepper* s;
  Fixture() {
    t.engine.types().add<Stepper>("Stepper");
    s = t.engine.createObject("S")->addComponent<Stepper>();
  }
};

}  // namespace

TEST(Time, TimeScaleZeroFreezesStepsScaledWaitsAndScheduledCallsButNotRealWaits) {
  Fixture f;
  f.s->startSequence(f.s->scaled());
  f.s->startSequence(f.s->real());
  f.s->invoke("Tick", 0.5);
  f.t.frames(1);  // the start point runs; one frame of 1/60 s is not yet a whole physics step
  const int stepsBefore = f.s->physicsSteps;
  f.t.engine.time().setTimeScale(0);
  f.t.frames(120);  // two seconds of real time, none of game time
  EXPECT_EQ(f.s->physicsSteps, stepsBefore);
  EXPECT_EQ(f.s->scheduledCalls, 0);
  EXPECT_EQ(f.s->log, (std::vector<std::string>{"scaled begins", "real after 1 s"}));

  f.t.engine.time().setTimeScale(1);
  f.t.frames(60);  // one second of game time: 50 steps of 0.02 s, the call at 0.5 s, the wait of 1 s
  EXPECT_EQ(f.s->physicsSteps, stepsBefore + 50);
  EXPECT_EQ(f.s->scheduledCalls, 1);
  EXPECT_EQ(f.s->log.back(), "scaled after 1 s");
}

TEST(Time, SequenceRunsToItsFirstWaitInsideTheStartingCall) {
  Fixture f;
  f.s->startSequence(f.s->scaled());
  EXPECT_EQ(f.s->log, std::vector<std::string>{"scaled begins"});
}

TEST(Time, RepeatedWaitsCountFromWakingNotFromTheFrame) {
  Fixture f;
  int doneAt = -1;
  f.s->startSequence(f.s->tenTenths(doneAt));
  f.t.frames(70);
  // 10 x 0.1 s = 1 s = 60 frames of 1/60 s; counting each wait from its frame would take 64+.
  EXPECT_EQ(doneAt, 60);
}

TEST(Time, SequencesStopWithTheirObject) {
  struct Case {
    const char* what;
    std::function<void(engine::SceneObject&)> act;
  };
  const Case cases[] = {
      {"deactivated", [](engine::SceneObject& o) { o.setActive(false); }},
      {"parent deactivated", [](engine::SceneObject& o) { o.parent()->setActive(false); }},
      {"destroyed", [](engine::SceneObject& o) { o.destroy(); }},
  };
  for (const auto& c : cases) {
    TestEngine t;
    t.engine.types().add<Stepper>("Stepper");
    auto* parent = t.engine.createObject("P");
    auto* o = t.engine.createObject("S", parent);
    auto* s = o->addComponent<Stepper>();
    std::vector<std::string> seen;
    s->out = &seen;
    s->startSequence(s->scaled());
    c.act(*o);
    t.frames(90);  // `s` is gone in the destroyed case: read only what outlives it
    EXPECT_EQ(seen, std::vector<std::string>{"scaled begins"}) << c.what;
    EXPECT_EQ(t.engine.sequences().runningCount(), 0u) << c.what;
  }
}

TEST(Time, RepeatingScheduledCallsKeepTheirRhythm) {
  Fixture f;
  f.s->invokeRepeating("Tick", 5, 15);
  f.t.frames(60 * 36);  // 36 s: calls at 5, 20 and 35 s
  EXPECT_EQ(f.s->scheduledCalls, 3);
  f.s->cancelInvokes();
  f.t.frames(60 * 20);
  EXPECT_EQ(f.s->scheduledCalls, 3);
  EXPECT_FALSE(f.s->isInvoking());
}

TEST(Time, ASequenceMayDeactivateOrDestroyItsOwnObject) {
  // The sequence is running when its object goes: it must end there, without touching freed
  // memory (run under AddressSanitizer in CI) and without resuming later.
  class SelfHider : public engine::Behaviour {
   public:
    bool destroy = false;
    int* after = nullptr;
    engine::Sequence hide() {
      co_await engine::wait(0.5);
      if (destroy)
        object().destroy();
      else
        object().setActive(false);
      co_await engine::wait(0.5);
      ++*after;
    }
  };
  for (bool destroy : {false, true}) {
    TestEngine t;
    int after = 0;
    auto* b = t.engine.createObject("O")->addComponent<SelfHider>();
    b->destroy = destroy;
    b->after = &after;
    b->startSequence(b->hide());
    t.frames(120);
    EXPECT_EQ(after, 0) << (destroy ? "destroyed" : "deactivated");
    EXPECT_EQ(t.engine.sequences().runningCount(), 0u);
  }
}
