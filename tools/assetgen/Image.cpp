/*
 * Keeps a canvas as row-major float pixels, composites colours onto it and converts it to bytes.
 * Bleeding belongs after drawing, because it works from the alpha present when it runs and
 * recolours only clear pixels. Clamping and rounding to 8 bits wait until the byte conversion, so
 * repeated blends do not add up rounding steps.
 */
#include "Image.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace assetgen {

Image::Image(int width, int height, Color fill) : width_(width), height_(height) {
  if (width <= 0 || height <= 0)
    throw std::invalid_argument("Image: size " + std::to_string(width) + "x" + std::to_string(height) +
                                " is not positive");
  pixels_.assign(static_cast<size_t>(width) * height, fill);
  colored_.assign(pixels_.size(), 0);
}

void Image::blend(int x, int y, const Color& c, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const float sa = clamp01(c.a * coverage);
  if (sa <= 0.0f) return;
  Color& d = at(x, y);
  const float outA = sa + d.a * (1.0f - sa);
  if (outA <= 0.0f) {
    d = {0, 0, 0, 0};
    return;
  }
  // Straight (non-premultiplied) alpha, since that is what PNG stores.
  const float dw = d.a * (1.0f - sa);
  // Dividing by outA undoes the alpha weighting. Over a clear pixel dw is 0, so the result is c's
  // own colour; half-covered opaque white over opaque black gives (0.5 + 0) / 1 = 0.5.
  d.r = (c.r * sa + d.r * dw) / outA;
  d.g = (c.g * sa + d.g * dw) / outA;
  d.b = (c.b * sa + d.b * dw) / outA;
  d.a = outA;
}

void Image::bleedIntoTransparent(int passes) {
  // Bilinear filtering mixes in the colour of clear neighbours: give them their neighbours'
  // colour so edges do not get a dark fringe. Alpha stays untouched.
  for (int pass = 0; pass < passes; ++pass) {
    // Writing to a copy, with the filled set fixed before the scan, limits each pass to one pixel
    // of growth whatever the scan order.
    std::vector<Color> next = pixels_;
    std::vector<uint8_t> filled(pixels_.size(), 0);
    // Bled pixels keep alpha 0, so colored_ is what lets later passes use them as sources.
    for (size_t i = 0; i < pixels_.size(); ++i) filled[i] = pixels_[i].a > 0.0f || colored_[i];
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const size_t i = static_cast<size_t>(y) * width_ + x;
        if (filled[i]) continue;
        float r = 0, g = 0, b = 0;
        int n = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
            const size_t j = static_cast<size_t>(ny) * width_ + nx;
            if (!filled[j]) continue;
            r += pixels_[j].r;
            g += pixels_[j].g;
            b += pixels_[j].b;
            ++n;
          }
        }
        if (n == 0) continue;
        next[i] = {r / n, g / n, b / n, 0.0f};
        colored_[i] = 1;
      }
    }
    pixels_ = std::move(next);
  }
}

std::vector<uint8_t> Image::bytes(int channels) const {
  if (channels != 3 && channels != 4)
    throw std::invalid_argument("Image::bytes: channels is " + std::to_string(channels) + ", expected 3 or 4");
  std::vector<uint8_t> out;
  out.reserve(pixels_.size() * channels);
  // Clamping before the cast keeps out-of-range values from wrapping; 0.5 becomes 127.5 and rounds
  // to 128.
  auto q = [](float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f)); };
  for (const Color& p : pixels_) {
    out.push_back(q(p.r));
    out.push_back(q(p.g));
    out.push_back(q(p.b));
    if (channels == 4) out.push_back(q(p.a));
  }
  return out;
}

}  // namespace assetgen
