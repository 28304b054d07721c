// One engine frame with 10,000 active behaviours and 1,000 timed sequences waiting.
// Goal: at most 150 us a frame on one core (release build).
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"

namespace {

class Idle : public engine::Behaviour {};  // overrides nothing: the engine never calls it

class Ticking : public engine::Behaviour {  // an empty frame hook: the per-call cost
 public:
  int n = 0;
  void onFrame() override { ++n; }
};

class Waiter : public engine::Behaviour {
 public:
  engine::Sequence longWait() { co_await engine::wait(1e9); }
};

template <class B>
void frameWith(benchmark::State& state) {
  engine::Engine e(engine::EngineOptions{});
  e.types().add<B>("B");
  e.types().add<Waiter>("Waiter");
  auto* root = e.createObject("Root");
  for (int i = 0; i < 10000; ++i) e.createObject("B", root)->addComponent<B>();
  auto* w = e.createObject("W")->addComponent<Waiter>();
  for (int i = 0; i < 1000; ++i) w->startSequence(w->longWait());
  e.frame(1.0 / 60);  // the start point
  for (auto _ : state) e.frame(1.0 / 60);
  state.counters["sequences"] = double(e.sequences().runningCount());
}

void BM_EngineFrame_IdleBehaviours(benchmark::State& s) { frameWith<Idle>(s); }
void BM_EngineFrame_FrameHookBehaviours(benchmark::State& s) { frameWith<Ticking>(s); }

}  // namespace

BENCHMARK(BM_EngineFrame_IdleBehaviours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrame_FrameHookBehaviours)->Unit(benchmark::kMicrosecond);
