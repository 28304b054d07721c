/*
 * Paints one 256 by 256 picture for each accessory on the same cat. Each accessory is a function
 * that draws onto a Painter, and worn() runs one before the cat and one after it, so paint order
 * alone decides what lies behind the body. The coordinates of the accessories assume the positions
 * fixed in paintCat, so moving the cat's neck or eyes means moving them too.
 */
#include "AccessorySprites.h"

#include <functional>

#include "AssetOutput.h"
#include "Painter.h"
#include "Palette.h"

namespace assetgen {
namespace {

using namespace palette;
using glm::vec2;

const Color kFurLight = rgb(0xf0a050), kFurDark = rgb(0xc66a24), kEar = rgb(0xf3b6a0);

// The cat: chest and head facing the viewer, eyes at (104, 112) and (152, 112), neck at y 160.
void paintCat(Painter& p) {
  const Shape body = ellipse({128, 194}, {70, 56});
  // The ears mirror each other about x = 128: 70 and 186 add up to 256, as do 74 and 182.
  const Shape head = unite({ellipse({128, 114}, {64, 54}), polygon({{70, 100}, {74, 40}, {112, 74}}, 4.0f),
                            polygon({{186, 100}, {182, 40}, {144, 74}}, 4.0f)});
  const Shape cat = unite(body, head);
  p.shadow(cat, {0, 4}, 3.0f, rgb(0x000000, 0.35f));
  // Filled before the body, 3 units larger than it, so the ink that stays uncovered forms the
  // outline.
  p.fill(offset(cat, 3.0f), kInk);
  p.fill(body, linear({0, 140}, {0, 250}, kFurLight, kFurDark));
  p.fill(head, linear({0, 40}, {0, 168}, kFurLight, kFurDark));
  p.fill(ellipse({128, 204}, {34, 36}), rgb(0xf8e6cc));
  p.fill(polygon({{80, 92}, {82, 56}, {104, 76}}, 2.0f), kEar);
  p.fill(polygon({{176, 92}, {174, 56}, {152, 76}}, 2.0f), kEar);
  for (const float x : {104.0f, 152.0f}) {
    p.fill(ellipse({x, 112}, {11, 13}), rgb(0x9be8c8));
    p.fill(ellipse({x, 112}, {4, 11}), kInk);
    // The glint is shifted to the right in both eyes, not mirrored, so the light seems to come
    // from one side.
    p.fill(circle({x + 3, 107}, 2.5f), rgb(0xffffff, 0.8f));
  }
  p.fill(ellipse({128, 142}, {20, 12}), rgb(0xf8e6cc));
  p.fill(polygon({{120, 134}, {136, 134}, {128, 142}}, 1.5f), rgb(0xe07a8a));
}

// Centred on x = 128 at y 164, just below the neck line; a half width of 52 runs from 76 to 180.
Shape collarBand(float halfWidth, float thickness) {
  return capsule({128 - halfWidth, 164}, {128 + halfWidth, 164}, thickness);
}

void redCollar(Painter& p) {
  p.fill(collarBand(52, 9), rgb(0xd63a3a));
  p.stroke(collarBand(52, 9), 2.0f, rgb(0x7a1414));
  p.fill(circle({128, 180}, 9), kGold);
  p.stroke(circle({128, 180}, 9), 2.0f, kGoldDark);
}

void bell(Painter& p) {
  p.fill(collarBand(52, 6), rgb(0x3a6fd6));
  const Shape b = unite(circle({128, 186}, 17), roundedRect({110, 186}, {146, 198}, 4));
  p.shadow(b, {0, 2}, 1.5f, rgb(0x000000, 0.35f));
  p.fill(b, linear({0, 168}, {0, 200}, rgb(0xffe27a), kGoldDark));
  p.fill(capsule({118, 190}, {138, 190}, 2.0f), rgb(0x5a3a0a));
  p.fill(circle({128, 198}, 4), rgb(0x5a3a0a));
  p.fill(circle({121, 179}, 4), rgb(0xffffff, 0.6f));
}

void bandana(Painter& p) {
  const Shape scarf = polygon({{72, 156}, {184, 156}, {128, 230}}, 6.0f);
  p.shadow(scarf, {0, 3}, 2.0f, rgb(0x000000, 0.3f));
  p.fill(scarf, kTeal);
  for (const vec2 d : {vec2(100, 168), vec2(128, 172), vec2(156, 168), vec2(114, 190), vec2(142, 190), vec2(128, 210)})
    p.fill(circle(d, 4), kCream);
  p.fill(collarBand(56, 7), rgb(0x1f7a6e));
}

void goggles(Painter& p) {
  // The strap goes first so that the lenses and rings drawn afterwards cover its middle.
  p.fill(capsule({66, 104}, {190, 104}, 6), rgb(0x4a3426));
  for (const float x : {104.0f, 152.0f}) {
    p.fill(circle({x, 110}, 19), rgb(0x6ec6ff, 0.55f));
    p.fill(ring({x, 110}, 21, 7), linear({0, 88}, {0, 132}, rgb(0xe8c170), kGoldDark));
    p.fill(circle({x - 6, 103}, 4), rgb(0xffffff, 0.7f));
  }
  p.fill(capsule({122, 110}, {134, 110}, 4), kGoldDark);
}

void cape(Painter& p) {
  const Shape back = polygon({{78, 154}, {178, 154}, {236, 256}, {20, 256}}, 10.0f);
  p.shadow(back, {0, 4}, 3.0f, rgb(0x000000, 0.35f));
  p.fill(back, linear({0, 150}, {0, 256}, rgb(0x8e44ad), rgb(0x4a1f63)));
  p.stroke(offset(back, -3.0f), 2.0f, rgb(0xffffff, 0.2f));
}

void clasp(Painter& p) {
  p.fill(collarBand(50, 5), rgb(0x6a2c8a));
  p.fill(circle({128, 166}, 10), kGold);
  p.stroke(circle({128, 166}, 10), 2.0f, kGoldDark);
}

// Either function may be null: an empty std::function tests false and is skipped. The cape needs
// both, with its cloth behind the cat and its clasp in front.
Image worn(const std::function<void(Painter&)>& under, const std::function<void(Painter&)>& over) {
  Image img(256, 256);
  Painter p(img);
  if (under) under(p);
  paintCat(p);
  if (over) over(p);
  return img;
}

}  // namespace

void generateAccessorySprites(AssetOutput& out) {
  out.sprite("accessory_red_collar", worn(nullptr, redCollar));
  out.sprite("accessory_bell", worn(nullptr, bell));
  out.sprite("accessory_bandana", worn(nullptr, bandana));
  out.sprite("accessory_goggles", worn(nullptr, goggles));
  out.sprite("accessory_cape", worn(cape, clasp));
}

}  // namespace assetgen
