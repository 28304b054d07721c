/*
 * Builds 2D shapes as distance closures paired with bounds, and combines them into new ones.
 * Combining functions take shapes by value and move the old closures into the new one, so a query
 * on the result runs down through its parts. Bounds are worked out separately from distances and
 * have to enclose the shape, because painting visits only pixels near them. Baking replaces a deep
 * chain of closures with a table lookup.
 */
#include "Shape.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include <glm/geometric.hpp>

namespace assetgen {

// A default Box is the point (0, 0), so uniting with one pulls the origin in; start from a real
// box instead.
Box Box::united(const Box& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
Box Box::grown(float by) const { return {min - glm::vec2(by), max + glm::vec2(by)}; }

Shape circle(glm::vec2 centre, float radius) {
  return {[=](glm::vec2 p) { return glm::length(p - centre) - radius; },
          {centre - glm::vec2(radius), centre + glm::vec2(radius)}};
}

Shape ellipse(glm::vec2 centre, glm::vec2 radii) {
  // Cheap approximation: exact on the axes, close enough elsewhere for anti-aliasing.
  return {[=](glm::vec2 p) {
            const glm::vec2 q = (p - centre) / radii;
            const float k = glm::length(q);
            // The gradient below divides by k, so the centre is answered directly with the
            // distance to the nearest side.
            if (k < 1e-6f) return -std::min(radii.x, radii.y);
            const glm::vec2 grad = q / (radii * k);
            // Dividing by the gradient length turns the scaled value into pixels. With radii (10,
            // 5) and p 12 to the right of the centre, k is 1.2 and the gradient 0.1, giving 2.
            return (k - 1.0f) / glm::length(grad);
          },
          {centre - radii, centre + radii}};
}

Shape roundedRect(glm::vec2 min, glm::vec2 max, float radius) {
  const glm::vec2 c = (min + max) * 0.5f;
  const glm::vec2 half = (max - min) * 0.5f;
  // The radius cannot exceed half of either side, so a 40 by 20 box with radius 30 gets 10.
  const float r = std::min({radius, half.x, half.y});
  return {[=](glm::vec2 p) {
            const glm::vec2 q = glm::abs(p - c) - half + glm::vec2(r);
            // The first term measures outside the inner corner box and the second measures depth
            // within it; at most one is nonzero.
            return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
          },
          {min, max}};
}

Shape capsule(glm::vec2 a, glm::vec2 b, float radius) {
  return {[=](glm::vec2 p) {
            const glm::vec2 pa = p - a, ba = b - a;
            const float len2 = glm::dot(ba, ba);
            // When a equals b there is no direction to project on, and h = 0 leaves a circle
            // around a.
            const float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
            return glm::length(pa - ba * h) - radius;
          },
          Box{glm::min(a, b), glm::max(a, b)}.grown(radius)};
}

Shape polygon(std::vector<glm::vec2> pts, float rounding) {
  // There must be at least one point, and the box has to be computed before pts is moved into the
  // closure.
  Box box{pts.front(), pts.front()};
  for (const glm::vec2& p : pts) box = box.united({p, p});
  return {[pts = std::move(pts), rounding](glm::vec2 p) {
            // Distance to the nearest edge, sign from the even-odd crossing count.
            float best = 1e30f;
            bool inside = false;
            // j trails i and starts at the last point, so the closing edge is included.
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
              const glm::vec2 a = pts[j], b = pts[i];
              const glm::vec2 e = b - a, w = p - a;
              const float h = std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
              const glm::vec2 d = w - e * h;
              best = std::min(best, glm::dot(d, d));
              // The uneven comparison counts a vertex level with p once where the outline passes
              // through it, and skips horizontal edges, so e.y is not zero in the division.
              if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * e.x / e.y) inside = !inside;
            }
            return (inside ? -std::sqrt(best) : std::sqrt(best)) - rounding;
          },
          box.grown(rounding)};
}

Shape star(glm::vec2 centre, float outer, float inner, int points, float rounding) {
  std::vector<glm::vec2> pts;
  for (int i = 0; i < points * 2; ++i) {
    const float angle = std::numbers::pi_v<float> * i / points - std::numbers::pi_v<float> / 2.0f;
    // The polygon grows outward by rounding, so the vertices are pulled in first: outer 50 with
    // rounding 4 puts tips at 46 that reach 50.
    const float r = (i % 2 == 0 ? outer : inner) - rounding;
    pts.push_back(centre + glm::vec2(std::cos(angle), std::sin(angle)) * r);
  }
  return polygon(std::move(pts), rounding);
}

Shape ring(glm::vec2 centre, float radius, float thickness) {
  const float half = thickness * 0.5f;
  return {[=](glm::vec2 p) { return std::abs(glm::length(p - centre) - radius) - half; },
          {centre - glm::vec2(radius + half), centre + glm::vec2(radius + half)}};
}

Shape unite(Shape a, Shape b) {
  const Box box = a.bounds.united(b.bounds);
  return {[a = std::move(a.distance), b = std::move(b.distance)](glm::vec2 p) { return std::min(a(p), b(p)); },
          box};
}

Shape unite(std::vector<Shape> parts) {
  // The list must not be empty, since the first part seeds the result.
  Shape all = std::move(parts.front());
  for (size_t i = 1; i < parts.size(); ++i) all = unite(std::move(all), std::move(parts[i]));
  return all;
}

Shape subtract(Shape from, Shape cut) {
  const Box box = from.bounds;
  return {[a = std::move(from.distance), b = std::move(cut.distance)](glm::vec2 p) {
            // Negating b swaps its inside and outside: a = -5 and b = -2 give 2, outside the
            // result.
            return std::max(a(p), -b(p));
          },
          box};
}

Shape intersect(Shape a, Shape b) {
  const Box box{glm::max(a.bounds.min, b.bounds.min), glm::min(a.bounds.max, b.bounds.max)};
  return {[a = std::move(a.distance), b = std::move(b.distance)](glm::vec2 p) { return std::max(a(p), b(p)); },
          box};
}

Shape translated(Shape s, glm::vec2 by) {
  return {[d = std::move(s.distance), by](glm::vec2 p) { return d(p - by); },
          {s.bounds.min + by, s.bounds.max + by}};
}

Shape baked(const Shape& s, float margin) {
  const Box box = s.bounds.grown(margin);
  const int x0 = static_cast<int>(std::floor(box.min.x)), y0 = static_cast<int>(std::floor(box.min.y));
  const int w = static_cast<int>(std::ceil(box.max.x)) - x0 + 1, h = static_cast<int>(std::ceil(box.max.y)) - y0 + 1;
  auto grid = std::make_shared<std::vector<float>>(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) (*grid)[static_cast<size_t>(y) * w + x] = s.distance({x0 + x + 0.5f, y0 + y + 0.5f});
  // Copies of the shape share one grid through the shared pointer.
  return {[grid, x0, y0, w, h, margin](glm::vec2 p) {
            const float fx = p.x - 0.5f - x0, fy = p.y - 0.5f - y0;
            // Everything beyond the grid reads as margin, so margin should exceed the reach of any
            // outline or blur drawn from this shape.
            if (fx < 0 || fy < 0 || fx > w - 1 || fy > h - 1) return margin;  // far outside the shape
            // Stopping at w - 2 and h - 2 keeps the right and lower neighbours inside the grid; on
            // the last column tx becomes 1.
            const int ix = std::min(static_cast<int>(fx), w - 2), iy = std::min(static_cast<int>(fy), h - 2);
            const float tx = fx - ix, ty = fy - iy;
            const float* row0 = grid->data() + static_cast<size_t>(iy) * w + ix;
            const float* row1 = row0 + w;
            const float top = row0[0] + (row0[1] - row0[0]) * tx, bottom = row1[0] + (row1[1] - row1[0]) * tx;
            return top + (bottom - top) * ty;
          },
          s.bounds};
}

Shape offset(Shape s, float by) {
  // Shrinking keeps the old bounds, which still enclose the smaller shape.
  return {[d = std::move(s.distance), by](glm::vec2 p) { return d(p) - by; }, s.bounds.grown(std::max(by, 0.0f))};
}

}  // namespace assetgen
