/*
 * Steps a game engine with no window and reports how long its frames take. runBenchSim asks a
 * BenchRun for the engine, starts the first scene, times each frame after the settling ones, then
 * sorts the times for quantile and prints the profile's shares. A bad target is noted in the
 * BenchRun constructor but comes out as an error only from createEngine.
 */
#include "app/Bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <system_error>

#include <unistd.h>

#include "app/Autoplay.h"
#include "app/PrefValueText.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameProfile.h"
#include "platform/prefs/PrefsStore.h"

namespace {

// Digits only, so "12" is a level while "-3", "06_GamePlay" and an empty target count as scene
// names.
bool isNumber(const std::string& s) { return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }); }

constexpr double kFrame = 1.0 / 60;
constexpr int kSettleFrames = 60;
constexpr int kMeasuredFrames = 1200;

}  // namespace

BenchRun::BenchRun(RunOptions options, const std::string& target) : options_(std::move(options)) {
  // The process id keeps two benchmarks running at once out of each other's folder.
  options_.dataDir = std::filesystem::temp_directory_path() / ("pawruins-bench-" + std::to_string(::getpid()));
  options_.offline = true;
  if (isNumber(target)) {
    std::string why;
    if (const auto level = parsePrefInt(target, why))
      level_ = *level;
    else
      error_ = "level " + why;
    options_.scene = "06_GamePlay";
  } else {
    options_.scene = target;
  }
}

BenchRun::~BenchRun() {
  // The error code overload reports a failed removal instead of throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(options_.dataDir, ec);
}

std::unique_ptr<engine::Engine> BenchRun::createEngine(std::string& error) const {
  if (!error_.empty()) {
    error = error_;
    return nullptr;
  }
  auto e = createGameEngine(options_, error);
  if (e && level_ > 0) {
    // The level must be stored before startFirstScene runs, so that the first scene finds it.
    e->prefs().setInt("Level_Number", level_);
    e->flushPrefs();
  }
  return e;
}

double quantile(const std::vector<double>& sorted, double q) {
  // Needs at least one value. For 1200 values, 0.9 picks index 1080; 1.0 would give 1200, which
  // the clamp brings back to 1199.
  return sorted[std::min(sorted.size() - 1, std::size_t(q * double(sorted.size())))];
}

void printShares(const engine::FrameProfile& profile, std::size_t frames) {
  const double total = profile.total();
  std::printf("where the time goes (mean a frame):");
  for (int i = 0; i < engine::kShareCount; ++i) {
    const auto share = engine::Share(i);
    const double s = profile.seconds(share);
    std::printf("%s %s %.3f ms (%.0f%%)", i ? "," : "", engine::shareName(share), s * 1000 / double(frames),
                total > 0 ? 100 * s / total : 0.0);
  }
  std::printf("\n");
}

int runBenchSim(const RunOptions& options, const std::string& target) {
  RunOptions o = options;
  o.headless = true;
  // Declared before the engine and so destroyed after it: the scratch folder outlives its user.
  BenchRun run(o, target);
  std::string error;
  auto e = run.createEngine(error);
  if (!e) {
    std::fprintf(stderr, "pawruins: %s\n", error.c_str());
    return 1;
  }
  if (!startFirstScene(*e, run.options(), error)) {
    std::fprintf(stderr, "pawruins: %s\n", error.c_str());
    return 2;
  }
  std::optional<Autoplay> bot;
  if (std::string why; !Autoplay::fromOption(o.autoplay, bot, why)) {
    std::fprintf(stderr, "pawruins: %s\n", why.c_str());
    return 2;
  }
  std::vector<double> frameMs;
  for (int f = 0; f < kSettleFrames + kMeasuredFrames; ++f) {
    // Profiling starts with the first timed frame, so the shares and frameMs cover the same 1200
    // frames.
    if (f == kSettleFrames) e->profile().setOn(true);
    if (bot) bot->update(*e);
    // The clock starts after the bot's update, which leaves the bot's own work out of the frame
    // times.
    const auto t0 = std::chrono::steady_clock::now();
    e->frame(kFrame);
    if (f >= kSettleFrames)
      frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(frameMs.begin(), frameMs.end());
  std::printf("bench-sim %s: %zu frames of 1/60 s after %d to settle, in scene %s\n", target.c_str(), frameMs.size(),
              kSettleFrames, e->activeSceneName().c_str());
  std::printf("median frame %.3f ms, 90th percentile %.3f ms, slowest %.3f ms\n", quantile(frameMs, 0.5),
              quantile(frameMs, 0.9), frameMs.back());
  printShares(e->profile(), frameMs.size());
  return 0;
}
