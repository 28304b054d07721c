#include "platform/desktop/FillShape.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;

FillPoint at(const Widget::Rect& r, const Vec2& uv) { return {r.min + r.extent() * uv, uv}; }

void addQuad(std::vector<FillPoint>& out, const Widget::Rect& r, const Vec2& uvMin, const Vec2& uvMax) {
  const FillPoint a = at(r, uvMin), b = at(r, {uvMax.x, uvMin.y}), c = at(r, uvMax), d = at(r, {uvMin.x, uvMax.y});
  out.insert(out.end(), {a, b, c, a, c, d});
}

// The point of the unit square (uv) hit by the ray from its centre at angle `a` (clockwise from up).
Vec2 squareEdge(float a) {
  const Vec2 dir(std::sin(a), std::cos(a));
  const float t = 0.5f / std::max(std::abs(dir.x), std::abs(dir.y));
  return Vec2(0.5f) + dir * t;
}

}  // namespace

std::vector<FillPoint> fillTriangles(const Widget::Rect& rect, FillMethod method, float amount) {
  std::vector<FillPoint> out;
  const float f = std::clamp(amount, 0.0f, 1.0f);
  if (method == FillMethod::None || f >= 1.0f) {
    addQuad(out, rect, {0, 0}, {1, 1});
    return out;
  }
  if (f <= 0) return out;
  if (method == FillMethod::Horizontal) {
    addQuad(out, rect, {0, 0}, {f, 1});
  } else if (method == FillMethod::Vertical) {
    addQuad(out, rect, {0, 0}, {1, f});
  } else {
    // A fan around the centre; the square's corners (at 45°, 135°, ...) are kept as points so
    // the edges stay straight.
    const float end = f * kTwoPi;
    std::vector<float> angles{0};
    for (float corner = kTwoPi / 8; corner < end; corner += kTwoPi / 4) angles.push_back(corner);
    angles.push_back(end);
    const FillPoint centre = at(rect, {0.5f, 0.5f});
    for (std::size_t i = 0; i + 1 < angles.size(); ++i)
      out.insert(out.end(), {centre, at(rect, squareEdge(angles[i])), at(rect, squareEdge(angles[i + 1]))});
  }
  return out;
}

}  // namespace engine
