/*
 * Draws the interface sprites, from buttons and icon badges to loading bars and joystick parts,
 * and passes each one to the asset output under a name. Raised controls go through raisedFace();
 * round icons start from iconBadge() and get their symbol from glyph(). Shapes are combined first
 * and painted afterwards, back to front, so that a shadow or outline follows the whole figure and
 * not its separate pieces. Coordinates are pixels with y growing downwards, and margins are left
 * for lips, shadows and outlines. Changing a shared helper therefore changes every sprite built on
 * it.
 */
#include "UiSprites.h"

#include <cmath>
#include <numbers>

#include "AssetOutput.h"
#include "Painter.h"
#include "Palette.h"
#include "PixelFont.h"

namespace assetgen {
namespace {

using namespace palette;
using glm::vec2;
constexpr float kPi = std::numbers::pi_v<float>;

// A flat button: soft shadow, a darker lip underneath and a gradient face with a thin highlight.
void raisedFace(Painter& p, const Shape& face, float lip, Color top, Color bottom, Color lipColor) {
  // The shadow drops 2 px further than the lip, so a strip of it still shows beneath. Allow lip +
  // 2 px plus the blur below the face when choosing a canvas size.
  p.shadow(face, {0, lip + 2}, 3.0f, rgb(0x000000, 0.35f));
  // The lip is the same shape moved down. The face painted next hides all of it but the lower rim,
  // so the two fills cannot swap places.
  p.fill(translated(face, {0, lip}), lipColor);
  p.fill(face, linear({0, face.bounds.min.y}, {0, face.bounds.max.y}, top, bottom));
  p.stroke(offset(face, -2.0f), 1.5f, rgb(0xffffff, 0.22f));
}

// half holds half-extents along the rectangle's own axes. ax and ay are perpendicular unit
// vectors, so half.x is measured along angle: at a quarter turn it runs down the image.
Shape rotatedRect(vec2 centre, vec2 half, float angle) {
  const vec2 ax(std::cos(angle), std::sin(angle)), ay(-std::sin(angle), std::cos(angle));
  return polygon({centre - ax * half.x - ay * half.y, centre + ax * half.x - ay * half.y,
                  centre + ax * half.x + ay * half.y, centre - ax * half.x + ay * half.y},
                 1.0f);
}

// Everything within `angleHalf` radians of direction `angle` from `centre`, out to `reach`.
Shape wedge(vec2 centre, float angle, float angleHalf, float reach) {
  // A fan made of the centre and nine points on the arc. Its rim is eight straight chords that dip
  // slightly inside reach, so as a mask it should reach well beyond the shape it cuts.
  std::vector<vec2> pts{centre};
  for (int i = 0; i <= 8; ++i) {
    const float a = angle - angleHalf + 2.0f * angleHalf * i / 8.0f;
    pts.push_back(centre + vec2(std::cos(a), std::sin(a)) * reach);
  }
  return polygon(std::move(pts));
}

Image button() {
  // Corners stay inside 40 px of each side, so 9-slice borders of 40 px stretch cleanly.
  Image img(256, 96);
  Painter p(img);
  // The corner arcs span x 6 to 36, inside the 40 px border. The face ends at y 80, the lip at 86
  // and the shadow at 88 before its blur, within the 96 px height.
  raisedFace(p, roundedRect({6, 6}, {250, 80}, 30), 6, kAmber, kRust, kRustDark);
  return img;
}

Image buttonRound() {
  Image img(128, 128);
  Painter p(img);
  // The disc is centred at y 60, not 64, to make room below: it ends at 114 and its lip at 120.
  raisedFace(p, circle({64, 60}, 54), 6, rgb(0x3cb7a6), kTeal, kTealDark);
  return img;
}

Image panel() {
  Image img(512, 384);
  Painter p(img);
  const Shape body = roundedRect({8, 8}, {504, 376}, 32);
  p.shadow(body, {0, 4}, 6.0f, rgb(0x000000, 0.3f));
  // Opaque: nothing behind a dialog may show through its card.
  p.fill(body, linear({0, 8}, {0, 376}, rgb(0x2a3440), rgb(0x161c24)));
  // Following an inset outline keeps the teal rim on the card instead of spilling over its edge.
  p.stroke(offset(body, -2.0f), 3.0f, withAlpha(kTeal, 0.7f));
  return img;
}

// Icon badges share one look: a dark teal disc with a cream glyph.
Image iconBadge(int size) {
  Image img(size, size);
  Painter p(img);
  const float c = size * 0.5f;
  // The disc sits 2 px above the middle to leave space for the lip. For a size of 96 its centre is
  // (48, 46), which is the point glyphs should be centred on, and the lip ends at y 92.
  raisedFace(p, circle({c, c - 2}, c - 6), 4, rgb(0x28707a), kTealDark, rgb(0x103a40));
  return img;
}

// Paints over an image that already holds its background. Pass a symbol as one united shape: with
// a call per piece, the shadow of a later piece would fall on an earlier one.
void glyph(Image& img, const Shape& s) {
  Painter p(img);
  p.shadow(s, {0, 2}, 1.5f, rgb(0x000000, 0.35f));
  p.fill(s, kCream);
}

Image pauseIcon() {
  Image img = iconBadge(96);
  glyph(img, unite(roundedRect({33, 26}, {43, 66}, 3), roundedRect({53, 26}, {63, 66}, 3)));
  return img;
}

Image settingsIcon() {
  Image img = iconBadge(96);
  const vec2 c(48, 46);
  std::vector<Shape> parts{circle(c, 18)};
  for (int i = 0; i < 8; ++i) {
    const float a = kPi * i / 4.0f;
    // Eight teeth stand 45 degrees apart. Each covers radii 14.5 to 25.5, so its root overlaps the
    // 18 px disc and no gap opens between them.
    parts.push_back(rotatedRect(c + vec2(std::cos(a), std::sin(a)) * 20.0f, {5.5f, 5}, a));
  }
  // The hole is cut from the finished union; cutting the disc alone would work only as long as no
  // tooth reached into the hole.
  glyph(img, subtract(unite(std::move(parts)), circle(c, 8)));
  return img;
}

Image musicIcon() {
  // Two beamed eighth notes.
  Image img = iconBadge(96);
  // The stems end inside the heads and the beam, so the union has no seams. The beam rises 7 px to
  // the right, in step with the second head sitting 6 px higher.
  const Shape notes = unite({ellipse({35, 62}, {9, 7}), ellipse({61, 56}, {9, 7}), capsule({42, 62}, {42, 28}, 2.5f),
                             capsule({68, 56}, {68, 22}, 2.5f), polygon({{40, 24}, {70, 17}, {70, 26}, {40, 33}})});
  glyph(img, notes);
  return img;
}

Image soundIcon() {
  Image img = iconBadge(96);
  const Shape speaker = polygon({{24, 38}, {34, 38}, {48, 26}, {48, 66}, {34, 54}, {24, 54}}, 1.5f);
  // Two full rings are cut down to arcs by a wedge facing right, about 52 degrees to either side.
  // Its reach of 40 clears the outer ring, which ends near 25, so the flat chords of the wedge
  // never show.
  const Shape waves = intersect(unite(ring({48, 46}, 12, 4.5f), ring({48, 46}, 23, 4.5f)), wedge({48, 46}, 0, 0.9f, 40));
  glyph(img, unite(speaker, waves));
  return img;
}

Image vibrationIcon() {
  Image img = iconBadge(96);
  // The screen is a real hole in the phone, so the badge shows through it.
  const Shape phone = subtract(roundedRect({36, 22}, {60, 70}, 5), roundedRect({40, 28}, {56, 62}, 2));
  std::vector<Shape> parts{phone};
  // s mirrors the zigzag about x 48: it starts at 29 on the left or 67 on the right and swings 4
  // px outwards. Consecutive capsules share end points, which keeps the line unbroken.
  for (int s = -1; s <= 1; s += 2) {
    const float x = 48 + s * 19.0f;
    parts.push_back(capsule({x, 32}, {x + s * 4.0f, 38}, 2));
    parts.push_back(capsule({x + s * 4.0f, 38}, {x, 46}, 2));
    parts.push_back(capsule({x, 46}, {x + s * 4.0f, 54}, 2));
    parts.push_back(capsule({x + s * 4.0f, 54}, {x, 60}, 2));
  }
  glyph(img, unite(std::move(parts)));
  return img;
}

Image infoIcon() {
  Image img = iconBadge(96);
  // The upper bar extends only to the left of the stem while the foot extends to both sides,
  // giving a lower-case i with serifs.
  glyph(img, unite({circle({48, 27}, 6), roundedRect({42, 38}, {54, 68}, 3), roundedRect({38, 38}, {50, 44}, 2),
                    roundedRect({38, 63}, {58, 69}, 2)}));
  return img;
}

Image jumpIcon() {
  // An up arrow on the round button look, big enough for a thumb.
  Image img(128, 128);
  Painter p(img);
  raisedFace(p, circle({64, 60}, 54), 6, kAmber, kRust, kRustDark);
  // The arrow mirrors about x 64, the centre of the disc, so its two halves must be edited
  // together.
  glyph(img, polygon({{64, 26}, {94, 58}, {76, 58}, {76, 90}, {52, 90}, {52, 58}, {34, 58}}, 3.0f));
  return img;
}

Image joystickBase() {
  Image img(256, 256);
  Painter p(img);
  const vec2 c(128, 128);
  p.fill(circle(c, 120), rgb(0x10161c, 0.35f));
  p.stroke(circle(c, 118), 5.0f, rgb(0xffffff, 0.45f));
  p.stroke(circle(c, 70), 2.0f, rgb(0xffffff, 0.15f));
  for (int i = 0; i < 4; ++i) {
    const float a = kPi * 0.5f * i;
    // d points outwards and n is d turned a quarter, so one formula serves all four arrowheads.
    // For i = 0 the tip is at (232, 128) and the base runs from y 116 to 140 at x 216.
    const vec2 d(std::cos(a), std::sin(a)), n(-d.y, d.x);
    const vec2 tip = c + d * 104.0f, base = c + d * 88.0f;
    p.fill(polygon({tip, base + n * 12.0f, base - n * 12.0f}, 1.5f), rgb(0xffffff, 0.55f));
  }
  return img;
}

Image joystickKnob() {
  Image img(128, 128);
  Painter p(img);
  const Shape knob = circle({64, 62}, 54);
  p.shadow(knob, {0, 4}, 4.0f, rgb(0x000000, 0.35f));
  // The gradient's centre lies up and to the left of the knob's, so the light seems to come from
  // there and the knob looks domed.
  p.fill(knob, radial({52, 48}, 70, rgb(0xfaf1e0), rgb(0xc9b79a)));
  p.stroke(offset(knob, -1.0f), 3.0f, withAlpha(kTeal, 0.9f));
  p.fill(circle({64, 62}, 20), rgb(0x000000, 0.08f));
  return img;
}

Image lock() {
  Image img(96, 96);
  Painter p(img);
  // The ring is kept only above y 40, and straight legs carry it on. They stand at 48 - 18 and 48
  // + 18, and their 4.5 px radius is half the ring's thickness, so the width does not change at
  // the join.
  const Shape shackle = unite({intersect(ring({48, 40}, 18, 9), roundedRect({0, 0}, {96, 40}, 0)),
                               capsule({30, 40}, {30, 50}, 4.5f), capsule({66, 40}, {66, 50}, 4.5f)});
  p.shadow(shackle, {0, 2}, 1.5f, rgb(0x000000, 0.3f));
  p.fill(shackle, linear({0, 14}, {0, 50}, rgb(0xd6d9dc), rgb(0x8d949b)));
  // The body starts at y 44 and is painted after the shackle, hiding the ends of the legs.
  const Shape body = roundedRect({20, 44}, {76, 88}, 9);
  p.shadow(body, {0, 3}, 2.0f, rgb(0x000000, 0.35f));
  p.fill(body, linear({0, 44}, {0, 88}, kGold, kGoldDark));
  p.stroke(offset(body, -2.5f), 1.5f, rgb(0xffffff, 0.3f));
  p.fill(unite(circle({48, 62}, 6.5f), polygon({{45, 64}, {51, 64}, {53, 78}, {43, 78}}, 0.5f)), rgb(0x3b2a12));
  return img;
}

Image adBadge() {
  Image img(96, 96);
  Painter p(img);
  raisedFace(p, roundedRect({6, 6}, {90, 86}, 18), 4, kAmber, kRust, kRustDark);
  const Shape letters = PixelFont::textCentred("AD", {48, 34}, 4.5f);
  // The dark rim goes under the letters; painted after them it would cover them.
  p.fill(offset(letters, 2.0f), withAlpha(kRustDark, 0.9f));
  p.fill(letters, kCream);
  const Shape play = polygon({{40, 52}, {62, 64}, {40, 76}}, 2.0f);
  p.fill(circle({50, 64}, 16), rgb(0x000000, 0.18f));
  p.fill(play, kCream);
  return img;
}

// Offsets and radii are all multiplied by s, so the print scales about c without changing shape.
// With s = 1.1 at (32, 33), as on the coin, the pad is centred at (32, 37.4) with radii 9.9 and
// 8.25.
Shape pawPrint(vec2 c, float s) {
  return unite({ellipse(c + vec2(0, 4) * s, vec2(9, 7.5f) * s), circle(c + vec2(-9, -5) * s, 3.6f * s),
                circle(c + vec2(-3.5f, -10) * s, 3.8f * s), circle(c + vec2(3.5f, -10) * s, 3.8f * s),
                circle(c + vec2(9, -5) * s, 3.6f * s)});
}

Image coin() {
  Image img(64, 64);
  Painter p(img);
  const Shape disc = circle({32, 31}, 28);
  p.shadow(disc, {0, 2}, 1.5f, rgb(0x000000, 0.35f));
  // A darker copy 2 px lower shows as the coin's edge once the face covers the rest.
  p.fill(translated(disc, {0, 2}), kGoldDark);
  p.fill(disc, radial({25, 22}, 36, rgb(0xffe58a), kGold));
  p.stroke(circle({32, 31}, 22), 2.0f, withAlpha(kGoldDark, 0.7f));
  p.fill(pawPrint({32, 33}, 1.1f), withAlpha(kGoldDark, 0.85f));
  return img;
}

Image starSprite() {
  Image img(96, 96);
  Painter p(img);
  const Shape s = star({48, 50}, 44, 19, 5, 4.0f);
  p.shadow(s, {0, 3}, 2.0f, rgb(0x000000, 0.35f));
  p.fill(s, linear({0, 8}, {0, 90}, rgb(0xffe27a), rgb(0xf09a25)));
  p.stroke(offset(s, -1.0f), 2.0f, withAlpha(kGoldDark, 0.9f));
  // A smaller pale star on the same centre brightens the middle; it goes on last so the gradient
  // does not hide it.
  p.fill(star({48, 50}, 20, 9, 5, 2.0f), rgb(0xffffff, 0.25f));
  return img;
}

Image loadingBarBg() {
  Image img(512, 32);
  Painter p(img);
  const Shape bar = roundedRect({2, 2}, {510, 30}, 14);
  p.fill(bar, rgb(0x10161c, 0.8f));
  p.stroke(offset(bar, -1.0f), 2.0f, rgb(0xffffff, 0.25f));
  return img;
}

Image loadingBarFill() {
  Image img(512, 32);
  Painter p(img);
  // Matches the trough in loadingBarBg(): 3 px further in on each side, with the corner radius
  // reduced from 14 to 11 so the curves stay parallel. Change the two together.
  const Shape bar = roundedRect({5, 5}, {507, 27}, 11);
  p.fill(bar, linear({5, 0}, {507, 0}, kRust, kAmber));
  // Intersecting with the bar keeps the highlight inside the rounded ends.
  p.fill(intersect(bar, roundedRect({5, 5}, {507, 13}, 4)), rgb(0xffffff, 0.25f));
  return img;
}

Image catMarker() {
  // A small ginger cat head that walks along the splash loading bar.
  Image img(64, 64);
  Painter p(img);
  // Ears and skull form one shape, so the ink outline runs around the head without crossing it
  // where they meet.
  const Shape head = unite({ellipse({32, 38}, {22, 19}), polygon({{12, 32}, {14, 8}, {28, 22}}, 2.0f),
                            polygon({{52, 32}, {50, 8}, {36, 22}}, 2.0f)});
  p.shadow(head, {0, 2}, 1.5f, rgb(0x000000, 0.35f));
  p.fill(offset(head, 1.5f), kInk);
  p.fill(head, linear({0, 10}, {0, 58}, rgb(0xf0a050), rgb(0xc66a24)));
  p.fill(polygon({{16, 28}, {17, 14}, {25, 23}}), rgb(0xf3b6a0));
  p.fill(polygon({{48, 28}, {47, 14}, {39, 23}}), rgb(0xf3b6a0));
  // The eyes mirror about x 32, at 23 and 41. Each pupil is painted over its iris.
  for (int s = -1; s <= 1; s += 2) {
    p.fill(ellipse({32 + s * 9.0f, 37}, {4, 5}), rgb(0x9be8c8));
    p.fill(ellipse({32 + s * 9.0f, 37}, {1.5f, 4}), kInk);
  }
  p.fill(polygon({{29, 45}, {35, 45}, {32, 48}}, 0.5f), rgb(0xe07a8a));
  return img;
}

Image markerArrow() {
  // Points down at the destination.
  Image img(96, 96);
  Painter p(img);
  const Shape arrow = polygon({{48, 88}, {84, 48}, {62, 48}, {62, 10}, {34, 10}, {34, 48}, {12, 48}}, 3.0f);
  p.shadow(arrow, {0, 3}, 2.5f, rgb(0x000000, 0.35f));
  // The cream rim adds 3 px around the arrow, taking the tip from y 88 to about 91, close to the
  // 96 px edge.
  p.fill(offset(arrow, 3.0f), kCream);
  p.fill(arrow, linear({0, 10}, {0, 88}, kAmber, kRust));
  return img;
}

Image crosshair() {
  Image img(64, 64);
  Painter p(img);
  const vec2 c(32, 32);
  // Two 6 px bars form a cross that splits the ring into four arcs. Only the ring is cut: the
  // ticks and the centre dot lie within the bars and would vanish if they were united with it
  // before the subtraction.
  const Shape gaps = unite(roundedRect({29, 0}, {35, 64}, 0), roundedRect({0, 29}, {64, 35}, 0));
  const Shape marks = unite({subtract(ring(c, 16, 3), gaps), capsule({32, 4}, {32, 14}, 1.5f),
                             capsule({32, 50}, {32, 60}, 1.5f), capsule({4, 32}, {14, 32}, 1.5f),
                             capsule({50, 32}, {60, 32}, 1.5f), circle(c, 2.5f)});
  // The dark rim keeps the white marks readable against a bright scene.
  p.fill(offset(marks, 1.5f), rgb(0x000000, 0.5f));
  p.fill(marks, rgb(0xffffff));
  return img;
}

Image levelButton() {
  Image img(160, 160);
  Painter p(img);
  const Shape face = roundedRect({10, 8}, {150, 144}, 28);
  // The lip ends at y 152 and the shadow at 154 before its blur, inside the 160 px canvas.
  raisedFace(p, face, 8, rgb(0x3cb7a6), kTeal, kTealDark);
  p.stroke(offset(face, -10.0f), 3.0f, rgb(0xffffff, 0.18f));
  return img;
}

// An open level's face: a play triangle, so an open tile never looks empty.
Image levelPlay() {
  Image img(96, 96);
  Painter p(img);
  p.fill(circle({48, 48}, 40), rgb(0x000000, 0.16f));
  // The triangle's box looks shifted to the right, but its centroid is at x 49.3, near the disc's
  // centre, so it appears balanced.
  const Shape play = polygon({{38, 26}, {72, 48}, {38, 70}}, 4.0f);
  p.shadow(play, {0, 3}, 2.0f, rgb(0x000000, 0.3f));
  p.fill(play, kCream);
  return img;
}

Image white() { return Image(8, 8, rgb(0xffffff)); }

}  // namespace

// Each function starts from a fresh image and keeps nothing afterwards, so a sprite can be added
// or redrawn on its own.
void generateUiSprites(AssetOutput& out) {
  out.sprite("button", button());
  out.sprite("button_round", buttonRound());
  out.sprite("panel", panel());
  out.sprite("lock", lock());
  out.sprite("ad_badge", adBadge());
  out.sprite("coin", coin());
  out.sprite("star", starSprite());
  out.sprite("loading_bar_bg", loadingBarBg());
  out.sprite("loading_bar_fill", loadingBarFill());
  out.sprite("cat_marker", catMarker());
  out.sprite("joystick_base", joystickBase());
  out.sprite("joystick_knob", joystickKnob());
  out.sprite("jump", jumpIcon());
  out.sprite("pause_icon", pauseIcon());
  out.sprite("settings_icon", settingsIcon());
  out.sprite("music_icon", musicIcon());
  out.sprite("sound_icon", soundIcon());
  out.sprite("vibration_icon", vibrationIcon());
  out.sprite("info_icon", infoIcon());
  out.sprite("marker_arrow", markerArrow());
  out.sprite("crosshair", crosshair());
  out.sprite("white", white());
  out.sprite("level_button", levelButton());
  out.sprite("level_play", levelPlay());
}

}  // namespace assetgen
