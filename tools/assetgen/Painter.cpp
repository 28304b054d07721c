/*
 * Turns signed distances into pixel coverage and blends colour onto an image by that amount. Fill,
 * stroke and shadow each hand their own coverage function to visit, which tests pixel centres
 * within a box clipped to the image. The image is held by reference, so it must outlive the
 * Painter.
 */
#include "Painter.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace assetgen {

Paint flat(Color c) {
  return [c](glm::vec2) { return c; };
}

Paint linear(glm::vec2 a, glm::vec2 b, Color from, Color to) {
  // The points a and b must differ, because the projection is divided by len2.
  const glm::vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  return [=](glm::vec2 p) { return mix(from, to, clamp01(glm::dot(p - a, ab) / len2)); };
}

Paint radial(glm::vec2 centre, float radius, Color inner, Color outer) {
  return [=](glm::vec2 p) { return mix(inner, outer, clamp01(glm::length(p - centre) / radius)); };
}

template <class CoverageFn>
void Painter::visit(const Box& box, const CoverageFn& coverage, const Paint& paint) {
  // The extra pixel on each side leaves room for the soft edge, and a box well outside the image
  // gives an empty loop.
  const int x0 = std::max(0, static_cast<int>(std::floor(box.min.x)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(box.min.y)) - 1);
  const int x1 = std::min(image_.width() - 1, static_cast<int>(std::ceil(box.max.x)) + 1);
  const int y1 = std::min(image_.height() - 1, static_cast<int>(std::ceil(box.max.y)) + 1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const glm::vec2 p(x + 0.5f, y + 0.5f);
      const float c = coverage(p);
      if (c > 0.0f) image_.blend(x, y, paint(p), c);
    }
  }
}

void Painter::fill(const Shape& shape, const Paint& paint) {
  // A distance of -0.5 gives full coverage, 0 gives half and 0.5 gives none.
  visit(shape.bounds, [&](glm::vec2 p) { return clamp01(0.5f - shape.distance(p)); }, paint);
}

void Painter::stroke(const Shape& shape, float width, Color c) {
  const float half = width * 0.5f;
  visit(shape.bounds.grown(half + 1.0f),
        [&](glm::vec2 p) { return clamp01(0.5f - (std::abs(shape.distance(p)) - half)); }, flat(c));
}

void Painter::shadow(const Shape& shape, glm::vec2 offset, float blur, Color c) {
  const Box box{shape.bounds.min + offset, shape.bounds.max + offset};
  visit(box.grown(blur + 1.0f),
        [&](glm::vec2 p) {
          // Sampling at p - offset moves the shape by +offset.
          const float d = shape.distance(p - offset);
          const float soft = std::max(blur, 0.5f);
          return 1.0f - smoothstep(-soft, soft, d);
        },
        flat(c));
}

void Painter::fillAll(const Paint& paint) {
  for (int y = 0; y < image_.height(); ++y)
    for (int x = 0; x < image_.width(); ++x) image_.blend(x, y, paint({x + 0.5f, y + 0.5f}), 1.0f);
}

}  // namespace assetgen
