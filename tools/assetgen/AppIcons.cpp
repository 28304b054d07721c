/*
 * Draws the cat head icon once for each size from shapes, rather than shrinking one large bitmap,
 * so edges are computed at the final resolution. Layers are painted from back to front: tile,
 * shadow, ink outline, head, then ears and face.
 */
#include "AppIcons.h"

#include "AssetOutput.h"
#include "Painter.h"
#include "Palette.h"

namespace assetgen {
namespace {

using namespace palette;
using glm::vec2;

// Drawn on a 64-unit grid and scaled, so every size is the same picture.
Image appIcon(int size) {
  Image img(size, size);
  Painter p(img);
  // Pixels per grid unit: 0.25 for the 16-pixel icon, so the tile's far edge at 62 lands on 15.5.
  const float k = float(size) / 64.0f;
  auto at = [k](float x, float y) { return vec2(x * k, y * k); };
  const Shape tile = roundedRect(at(2, 2), at(62, 62), 12 * k);
  p.fill(tile, linear(at(0, 2), at(0, 62), kTeal, kTealDark));
  const Shape head = unite({ellipse(at(32, 38), at(21, 18)), polygon({at(13, 33), at(15, 10), at(28, 23)}, 2 * k),
                            polygon({at(51, 33), at(49, 10), at(36, 23)}, 2 * k)});
  p.shadow(head, at(0, 2), 1.5f * k, rgb(0x000000, 0.35f));
  p.fill(offset(head, 1.5f * k), kInk);
  p.fill(head, linear(at(0, 10), at(0, 56), rgb(0xf0a050), rgb(0xc66a24)));
  p.fill(polygon({at(17, 29), at(18, 15), at(25, 24)}), rgb(0xf3b6a0));
  p.fill(polygon({at(47, 29), at(46, 15), at(39, 24)}), rgb(0xf3b6a0));
  // s is -1, then 1, which puts the eyes at x 23 and 41.
  for (int s = -1; s <= 1; s += 2) {
    p.fill(ellipse(at(32 + s * 9.0f, 37), at(4, 5)), rgb(0x9be8c8));
    p.fill(ellipse(at(32 + s * 9.0f, 37), at(1.5f, 4)), kInk);
  }
  p.fill(polygon({at(29, 45), at(35, 45), at(32, 48)}, 0.5f * k), rgb(0xe07a8a));
  return img;
}

}  // namespace

void generateAppIcons(AssetOutput& out) {
  for (int size : {16, 32, 48, 64, 128, 256}) out.icon("pawruins_" + std::to_string(size), appIcon(size));
}

}  // namespace assetgen
