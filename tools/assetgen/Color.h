/*
 * Colour arithmetic on plain floats; only clamp01 and smoothstep limit their results to 0..1.
 */
#pragma once
#include <algorithm>
#include <cstdint>

namespace assetgen {

// Linear-ish RGBA in 0..1; images are composited in this form and quantised only when saved.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;
};

inline Color rgb(uint32_t hex, float alpha = 1.0f) {
  return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f, alpha};
}

inline Color mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

inline Color withAlpha(Color c, float alpha) {
  c.a = alpha;
  return c;
}

inline Color scaled(Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The edges must differ, since their gap is the divisor. With edges 0.2 and 0.6, x = 0.3 gives t =
// 0.25 and returns 0.0625 * 2.5 = 0.156.
inline float smoothstep(float e0, float e1, float x) {
  const float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace assetgen
