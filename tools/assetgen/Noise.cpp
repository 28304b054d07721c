/*
 * Turns integer seeds and lattice coordinates into repeatable random numbers and tiling textures.
 * Rng steps a state forward, so its results depend on call order, while the noise functions hash
 * their coordinates and keep nothing between calls. Lattice coordinates are wrapped to the period
 * before hashing, which makes opposite edges match.
 */
#include "Noise.h"

#include <cmath>

namespace assetgen {

// A zero state would stay zero forever; the constant added in the constructor keeps seed 0 away
// from it.
uint32_t Rng::next() {
  // xorshift32: small, fast, and identical everywhere.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

float Rng::uniform() { return (next() >> 8) * (1.0f / 16777216.0f); }

float Rng::range(float lo, float hi) { return lo + (hi - lo) * uniform(); }

uint32_t hash3(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

namespace {
// The % operator keeps the sign of v, so wrap(-1, 8) gets m = -1 and returns 7.
int wrap(int v, int period) {
  const int m = v % period;
  return m < 0 ? m + period : m;
}
float fade(float t) { return t * t * (3.0f - 2.0f * t); }
}  // namespace

float TileNoise::lattice(int x, int y) const { return hashUnit(wrap(x, periodX_), wrap(y, periodY_), seed_); }

float TileNoise::value(float x, float y) const {
  const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  const float fx = fade(x - xi), fy = fade(y - yi);
  const float a = lattice(xi, yi), b = lattice(xi + 1, yi);
  const float c = lattice(xi, yi + 1), d = lattice(xi + 1, yi + 1);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

float TileNoise::fbm(float x, float y, int octaves) const {
  float sum = 0.0f, weight = 0.5f, total = 0.0f;
  for (int o = 0; o < octaves; ++o) {
    // Doubling the period along with the frequency keeps each layer repeating over the same span.
    const TileNoise layer(seed_ + 101u * o, periodX_ << o, periodY_ << o);
    const float k = static_cast<float>(1 << o);
    sum += layer.value(x * k, y * k) * weight;
    total += weight;
    weight *= 0.5f;
  }
  return sum / total;
}

TileNoise::Cell TileNoise::cellular(float x, float y) const {
  const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  Cell best{1e30f, 1e30f, 0};
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int cx = wrap(xi + dx, periodX_), cy = wrap(yi + dy, periodY_);
      // The position uses the unwrapped cell but the jitter uses the wrapped one, so cells match
      // across the seam.
      const float px = xi + dx + hashUnit(cx, cy, seed_);
      const float py = yi + dy + hashUnit(cx, cy, seed_ ^ 0x5bd1e995u);
      const float d = std::hypot(px - x, py - y);
      if (d < best.nearest) {
        best.second = best.nearest;
        best.nearest = d;
        best.id = hash3(cx, cy, seed_ + 7u);
      } else if (d < best.second) {
        best.second = d;
      }
    }
  }
  return best;
}

}  // namespace assetgen
