// The animation component: parameters, states played by name, events and state hooks.
#include <gtest/gtest.h>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimationTypes.h"
#include "support/TestEngine.h"

namespace {

std::string animData() { return std::string(PAWRUINS_TEST_DIR) + "/platform/animation/data"; }

// Receives animation events and IK passes.
class EventSink : public engine::Behaviour {
 public:
  int pings = 0;
  int counted = 0;
  int ikPasses = 0;
  std::vector<std::string> hookLog;
  static void describe(engine::TypeInfo<EventSink>& t) { t.op("Ping", &EventSink::Ping).op("Count", &EventSink::Count); }
  void Ping() { ++pings; }
  void Count(int n) { counted += n; }
  void onAnimationIK() override { ++ikPasses; }
};

// Writes what it hears into the EventSink beside the animator.
class LogHook : public engine::StateMachineHook {
 public:
  void onStateEnter(engine::Animator& a) override { put(a, "enter " + a.currentState()); }
  void onStateExit(engine::Animator& a) override { put(a, "exit " + a.currentState()); }
  void onStateMachineEnter(engine::Animator& a) override { put(a, "machine"); }
  static void put(engine::Animator& a, const std::string& s) {
    if (auto* sink = a.object().getComponent<EventSink>()) sink->hookLog.push_back(s);
  }
};

struct Fixture {
  testing_support::TestEngine t{animData()};
  engine::SceneObject* cat = nullptr;
  engine::Animator* anim = nullptr;
  EventSink* sink = nullptr;
  Fixture() {
    engine::registerAnimationTypes(t.engine.types());
    t.engine.types().add<EventSink>("EventSink");
    engine::AnimationSystem::of(t.engine).registerStateHook<LogHook>("LogHook");
    cat = t.engine.createObject("Cat");
    sink = cat->addComponent<EventSink>();
    anim = cat->addComponent<engine::Animator>();
    EXPECT_TRUE(anim->setController("animators/cat.json"));
  }
};

}  // namespace

TEST(Animator, ParametersDefaultsAndTypes) {
  Fixture f;
  auto& a = *f.anim;
  // Defaults from the file.
  EXPECT_FLOAT_EQ(a.getFloat("Speed"), 0.5f);
  EXPECT_EQ(a.getInteger("Lives"), 3);
  EXPECT_FALSE(a.getBool("Walk"));
  a.setFloat("Speed", 2.5f);
  a.setInteger("Lives", 7);
  a.setBool("Walk", true);
  EXPECT_FLOAT_EQ(a.getFloat("Speed"), 2.5f);
  EXPECT_EQ(a.getInteger("Lives"), 7);
  EXPECT_TRUE(a.getBool("Walk"));
  // A name the controller does not declare, or the wrong type, is refused.
  a.setBool("Jump", true);
  EXPECT_FALSE(a.getBool("Jump"));
  a.setInteger("Speed", 9);
  EXPECT_FLOAT_EQ(a.getFloat("Speed"), 2.5f);
  EXPECT_EQ(a.getInteger("Speed"), 0);
}

TEST(Animator, PlaysStatesByNameAndTriggers) {
  Fixture f;
  auto& a = *f.anim;
  EXPECT_EQ(a.currentState(), "Idle");  // the file's default state, not the first one
  f.t.frames(6);
  EXPECT_NEAR(a.stateTime(), 6.0 / 60, 1e-5);

  a.play("Walk");
  EXPECT_EQ(a.currentState(), "Walk");
  EXPECT_FLOAT_EQ(a.stateTime(), 0.0f);
  a.play("NoSuchState");  // logged, nothing changes
  EXPECT_EQ(a.currentState(), "Walk");
  f.t.frames(90);  // 1.5 s of a looping 1 s state
  EXPECT_NEAR(a.stateTime(), 0.5, 1e-4);

  // A trigger plays the state that listens to it and is used up; that state's "next" follows
  // its end.
  a.setTrigger("Meow");
  f.t.frames(1);
  EXPECT_EQ(a.currentState(), "Meow");
  EXPECT_FALSE(a.getBool("Meow"));
  f.t.frames(30);  // 0.5 s: the 0.5 s state has ended
  EXPECT_EQ(a.currentState(), "Idle");

  // A disabled animator holds.
  const float held = a.stateTime();
  a.setEnabled(false);
  f.t.frames(20);
  EXPECT_FLOAT_EQ(a.stateTime(), held);
  const int ik = f.sink->ikPasses;
  a.setEnabled(true);
  f.t.frames(3);
  EXPECT_GT(a.stateTime(), held);
  EXPECT_EQ(f.sink->ikPasses, ik + 3);  // one IK pass per frame while enabled
}

TEST(Animator, EventsCallOperationsWhenTheirTimeIsPassed) {
  Fixture f;
  f.anim->play("Step");  // events: Ping at 0.25 s, Count(2) at 0.75 s, in a looping 1 s state
  struct Step {
    int frames;  // more frames of 1/60 s
    int pings, counted;
  };
  const Step steps[] = {
      {14, 0, 0},  // 14/60 = 0.233 s
      {2, 1, 0},   // 0.267 s: passed 0.25
      {30, 1, 2},  // 0.767 s: passed 0.75 -> Count(2)
      {30, 2, 2},  // 1.267 s: looped, 0.25 again
      {60, 3, 4},  // 2.267 s: one more loop, both once more
  };
  for (const auto& s : steps) {
    f.t.frames(s.frames);
    EXPECT_EQ(f.sink->pings, s.pings) << "at " << f.t.engine.time().gameTime();
    EXPECT_EQ(f.sink->counted, s.counted) << "at " << f.t.engine.time().gameTime();
  }
}

TEST(Animator, StateHooksHearEnterAndExit) {
  Fixture f;
  f.t.frames(1);  // the state machine starts with the first update
  EXPECT_EQ(f.sink->hookLog, (std::vector<std::string>{"machine", "machine", "enter Idle"}));  // two hook-carrying states
  f.sink->hookLog.clear();
  f.anim->play("Walk");
  f.anim->play("Meow");  // Meow has no hooks: only Walk's exit is heard
  EXPECT_EQ(f.sink->hookLog, (std::vector<std::string>{"exit Idle", "enter Walk", "exit Walk"}));
  EXPECT_EQ(f.anim->hooksOf("Walk").size(), 1u);
  EXPECT_NE(f.anim->hooksOf("Walk")[0].get(), f.anim->hooksOf("Idle")[0].get());  // one instance per state
}

TEST(Animator, BadControllerFilesNameFileAndPointer) {
  testing_support::TestEngine t(animData());
  auto& sys = engine::AnimationSystem::of(t.engine);
  struct Case {
    const char* file;
    const char* expected;
  };
  const Case cases[] = {
      {"animators/bad_length.json", "data/animators/bad_length.json: /states/0/length: expected a positive number"},
      {"animators/bad_hook.json", "data/animators/bad_hook.json: /states/1/hooks/0: unknown state hook type \"Missing\""},
      {"animators/bad_event.json", "data/animators/bad_event.json: /states/0/events/0/time: expected a time within the state"},
      {"animators/bad_default.json", "data/animators/bad_default.json: /defaultState: expected the name of a state"},
      {"animators/none.json", "data/animators/none.json: no file"},
  };
  for (const auto& c : cases) {
    std::string err;
    EXPECT_EQ(sys.controller(c.file, err), nullptr) << c.file;
    EXPECT_NE(err.find(c.expected), std::string::npos) << c.file << " gave: " << err;
  }
}
