// Retrying a level again and again in one process, each load played for a few frames.
// Goal: after the first 100 loads, 10,000 more grow resident memory by less than 1 MB
// (counter growth_KiB; release build).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Runner.h"
#include "platform/core/Engine.h"

namespace {

long residentKiB() {
  long size = 0;
  long resident = 0;
  FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return 0;
  if (std::fscanf(statm, "%ld %ld", &size, &resident) != 2) resident = 0;
  std::fclose(statm);
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void BM_LevelRetries_ResidentGrowth(benchmark::State& state) {
  const auto dataDir = std::filesystem::temp_directory_path() / ("pawruins-bench-retries-" + std::to_string(::getpid()));
  RunOptions o;
  o.dataDir = dataDir;
  o.scene = "06_GamePlay";
  o.offline = true;
  std::string error;
  auto e = createGameEngine(o, error);
  if (!e || !startFirstScene(*e, o, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto retry = [&] {
    if (!e->loadSceneNow(o.scene, error)) state.SkipWithError(error.c_str());
    for (int f = 0; f < 10; ++f) e->frame(1.0 / 60);
  };
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) retry();
    const long before = residentKiB();
    for (int i = 0; i < state.range(0) / 2; ++i) retry();
    const long half = residentKiB();
    for (int i = state.range(0) / 2; i < state.range(0); ++i) retry();
    state.counters["growth_KiB"] = double(residentKiB() - before);
    // A cache filling up grows in the first half only; a leak grows in both.
    state.counters["second_half_growth_KiB"] = double(residentKiB() - half);
    state.counters["resident_KiB"] = double(residentKiB());
  }
  e.reset();
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
}
BENCHMARK(BM_LevelRetries_ResidentGrowth)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
