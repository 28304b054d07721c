#pragma once
#include <functional>

#include <glm/vec2.hpp>

#include "Color.h"
#include "Image.h"
#include "Shape.h"

namespace assetgen {

// Colour as a function of the pixel position: flat colours, gradients, patterns.
using Paint = std::function<Color(glm::vec2)>;

Paint flat(Color c);
// Linear gradient between two points: `from` colour at a, `to` colour at b.
Paint linear(glm::vec2 a, glm::vec2 b, Color from, Color to);
Paint radial(glm::vec2 centre, float radius, Color inner, Color outer);

// Draws shapes onto an image with anti-aliased edges.
class Painter {
 public:
  explicit Painter(Image& image) : image_(image) {}

  void fill(const Shape& shape, const Paint& paint);
  void fill(const Shape& shape, Color c) { fill(shape, flat(c)); }
  // An outline centred on the shape's edge.
  void stroke(const Shape& shape, float width, Color c);
  // A soft blurred copy of the shape, for drop shadows and glows.
  void shadow(const Shape& shape, glm::vec2 offset, float blur, Color c);
  // Fills the whole image.
  void fillAll(const Paint& paint);

 private:
  template <class CoverageFn>
  void visit(const Box& box, const CoverageFn& coverage, const Paint& paint);

  Image& image_;
};

}  // namespace assetgen
