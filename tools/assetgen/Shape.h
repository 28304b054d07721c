#pragma once
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

namespace assetgen {

// Axis-aligned pixel-space bounds; a painter visits only the pixels inside them.
struct Box {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  Box united(const Box& o) const;
  Box grown(float by) const;
};

// A 2D shape as a signed distance in pixels (negative inside) plus the bounds it lives in.
// Signed distances give anti-aliased edges, outlines and soft shadows from one description.
struct Shape {
  std::function<float(glm::vec2)> distance;
  Box bounds;
};

Shape circle(glm::vec2 centre, float radius);
Shape ellipse(glm::vec2 centre, glm::vec2 radii);
Shape roundedRect(glm::vec2 min, glm::vec2 max, float radius);
Shape capsule(glm::vec2 a, glm::vec2 b, float radius);
// Any simple polygon (either winding); corners are sharp unless `rounding` > 0.
Shape polygon(std::vector<glm::vec2> points, float rounding = 0.0f);
Shape star(glm::vec2 centre, float outer, float inner, int points, float rounding);
Shape ring(glm::vec2 centre, float radius, float thickness);

Shape unite(Shape a, Shape b);
Shape unite(std::vector<Shape> parts);
Shape subtract(Shape from, Shape cut);
Shape intersect(Shape a, Shape b);
Shape translated(Shape s, glm::vec2 by);
// Samples an expensive shape once per pixel centre over its bounds grown by `margin`, and
// answers later queries from that grid (bilinear between centres). Titles use it because
// they query the same letters for shadow, outline, face and highlight.
Shape baked(const Shape& s, float margin);
// Grows (positive) or shrinks (negative) a shape by `by` pixels.
Shape offset(Shape s, float by);

}  // namespace assetgen
