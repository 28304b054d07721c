/*
 * Turns a cutoff and Q into normalised second-order coefficients and runs samples through them one
 * at a time. Retuning leaves the sample history alone, so a sweep can change the filter mid-stream
 * without restarting it.
 */
#include "Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "WavWriter.h"

namespace assetgen {

void Biquad::set(float cutoffHz, float q) {
  // Staying under half the sample rate keeps w below pi, so sin(w) and, for positive q, alpha stay
  // positive.
  const float f = std::clamp(cutoffHz, 10.0f, kSampleRate * 0.45f);
  const float w = 2.0f * std::numbers::pi_v<float> * f / kSampleRate;
  const float cw = std::cos(w), alpha = std::sin(w) / (2.0f * q);
  float b0, b1, b2;
  switch (kind_) {
    case Kind::LowPass:
      b0 = (1 - cw) / 2;
      b1 = 1 - cw;
      b2 = (1 - cw) / 2;
      break;
    case Kind::HighPass:
      b0 = (1 + cw) / 2;
      b1 = -(1 + cw);
      b2 = (1 + cw) / 2;
      break;
    case Kind::BandPass:
    default:
      // Constant 0 dB peak gain, so formants keep their level as Q changes.
      b0 = alpha;
      b1 = 0;
      b2 = -alpha;
      break;
  }
  const float a0 = 1 + alpha;
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = -2 * cw / a0;
  a2_ = (1 - alpha) / a0;
}

float Biquad::process(float x) {
  const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

}  // namespace assetgen
