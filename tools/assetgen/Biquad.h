#pragma once

namespace assetgen {

// A second-order filter (the usual cookbook forms). Coefficients can change while running,
// which is how the meow's formants and the wind's gusts sweep.
class Biquad {
 public:
  enum class Kind { LowPass, HighPass, BandPass };

  Biquad(Kind kind, float cutoffHz, float q) : kind_(kind) { set(cutoffHz, q); }
  void set(float cutoffHz, float q);
  float process(float x);

 private:
  Kind kind_;
  float b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace assetgen
