#pragma once
#include <cstdint>
#include <vector>

#include "Color.h"

namespace assetgen {

// A float RGBA canvas. Pixel (0,0) is the top-left corner, as in the PNG file.
class Image {
 public:
  Image(int width, int height, Color fill = {0, 0, 0, 0});

  int width() const { return width_; }
  int height() const { return height_; }

  Color& at(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  const Color& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

  // Source-over compositing of `c` scaled by `coverage` (0..1); out-of-bounds is ignored.
  void blend(int x, int y, const Color& c, float coverage);

  // Gives fully transparent pixels the colour of nearby opaque ones, `passes` pixels deep.
  void bleedIntoTransparent(int passes);

  // 8-bit interleaved bytes with 3 (RGB) or 4 (RGBA) channels, rounded and clamped.
  std::vector<uint8_t> bytes(int channels) const;

 private:
  int width_;
  int height_;
  std::vector<Color> pixels_;
  std::vector<uint8_t> colored_;  // clear pixels that already took a neighbour's colour
};

}  // namespace assetgen
