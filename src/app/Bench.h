#pragma once
// What the command line's benchmarks share: the scene a target names, and the report of where
// the frames' time went.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Runner.h"

namespace engine {
class Engine;
class FrameProfile;
}  // namespace engine

// A benchmark's run of a target: a level number plays that level in the gameplay scene, anything
// else names a scene. It runs offline on a scratch data folder, so saved progress is untouched.
class BenchRun {
 public:
  BenchRun(RunOptions options, const std::string& target);
  ~BenchRun();  // removes the scratch folder
  BenchRun(const BenchRun&) = delete;
  BenchRun& operator=(const BenchRun&) = delete;

  const RunOptions& options() const { return options_; }
  // The game's engine with the level chosen, before its first scene starts. Null, with the reason.
  std::unique_ptr<engine::Engine> createEngine(std::string& error) const;

 private:
  RunOptions options_;
  int level_ = 0;  // 0: the target is a scene
  std::string error_;  // what is wrong with the target
};

// The value at quantile q (0 to 1) of sorted values.
double quantile(const std::vector<double>& sorted, double q);

// One line: each system's mean milliseconds a frame and its part of the whole.
void printShares(const engine::FrameProfile& profile, std::size_t frames);

// Runs the target headless at 60 frames a second; prints the frame times and each system's share.
int runBenchSim(const RunOptions& options, const std::string& target);
