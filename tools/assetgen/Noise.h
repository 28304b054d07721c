#pragma once
#include <cstdint>

namespace assetgen {

// Integer hash noise: the same seed gives the same numbers on every machine and run.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {}
  uint32_t next();
  float uniform();                       // [0, 1)
  float range(float lo, float hi);       // [lo, hi)
  float bipolar() { return uniform() * 2.0f - 1.0f; }  // [-1, 1)

 private:
  uint32_t state_;
};

uint32_t hash3(int x, int y, uint32_t seed);
inline float hashUnit(int x, int y, uint32_t seed) { return (hash3(x, y, seed) >> 8) * (1.0f / 16777216.0f); }

// Value noise that repeats every `period` lattice cells, so textures tile.
class TileNoise {
 public:
  TileNoise(uint32_t seed, int period) : seed_(seed), periodX_(period), periodY_(period) {}
  // Different repeats across and down, for streaks and grain: sample x in [0,periodX).
  TileNoise(uint32_t seed, int periodX, int periodY) : seed_(seed), periodX_(periodX), periodY_(periodY) {}

  // Smooth noise in [0,1] at lattice coordinates (x,y).
  float value(float x, float y) const;
  // Sum of `octaves` layers, each twice the frequency; still tiles. Result in [0,1].
  float fbm(float x, float y, int octaves) const;
  // Distance to the nearest and second-nearest jittered cell centre, and that cell's id.
  struct Cell {
    float nearest;
    float second;
    uint32_t id;
  };
  Cell cellular(float x, float y) const;

 private:
  float lattice(int x, int y) const;
  uint32_t seed_;
  int periodX_;
  int periodY_;
};

}  // namespace assetgen
