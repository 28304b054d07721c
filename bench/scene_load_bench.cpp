// Loading the gameplay scene: from a fresh engine (the level files read and parsed, as at the
// first start), and again in the same engine (they are cached, as at a retry). The scene holds
// every level of every mode, so this is what the level files cost at start-up.
#include <benchmark/benchmark.h>

#include <string>

#include "app/Runner.h"
#include "platform/core/Engine.h"

namespace {

void BM_GameplaySceneLoad_FreshEngine(benchmark::State& state) {
  RunOptions o;
  o.offline = true;
  std::string error;
  for (auto _ : state) {
    auto e = createGameEngine(o, error);
    if (!e || !e->loadSceneNow("06_GamePlay", error)) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
}
BENCHMARK(BM_GameplaySceneLoad_FreshEngine)->Unit(benchmark::kMillisecond);

void BM_GameplaySceneLoad_Again(benchmark::State& state) {
  RunOptions o;
  o.offline = true;
  std::string error;
  auto e = createGameEngine(o, error);
  if (!e || !e->loadSceneNow("06_GamePlay", error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state)
    if (!e->loadSceneNow("06_GamePlay", error)) state.SkipWithError(error.c_str());
}
BENCHMARK(BM_GameplaySceneLoad_Again)->Unit(benchmark::kMillisecond);

}  // namespace
