#pragma once
#include <cstdint>
#include <random>

#include "platform/core/Math.h"

namespace engine {

// The one seeded generator of a run (`--seed`), so replays give the same trace.
class Random {
 public:
  explicit Random(std::uint32_t seed = 1) : gen_(seed) {}
  void reseed(std::uint32_t seed) { gen_.seed(seed); }
  // Uniform in the closed range [min, max].
  float range(float min, float max);
  // Uniform integer in the half-open range [min, max); min when the range is empty.
  int range(int min, int max);
  // A uniformly distributed point inside the unit ball.
  Vec3 insideUnitSphere();

 private:
  std::mt19937 gen_;
};

}  // namespace engine
