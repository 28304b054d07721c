/*
 * Draws the word titles, the logo and two scene thumbnails as images and hands each to the asset
 * output under a name. Pictures are composed from signed-distance shapes, negative inside, and
 * painted back to front, so the order of the fill calls decides what covers what. Lettering goes
 * through title(), which derives outline, gradient and highlight from the bounds of the shape it
 * gets. Scenery is placed by hashes of building or window positions instead of a running random
 * generator, so adding one element does not shift the others.
 */
#include "TitleSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "AssetOutput.h"
#include "Noise.h"
#include "Painter.h"
#include "Palette.h"
#include "PixelFont.h"

namespace assetgen {
namespace {

using namespace palette;
using glm::vec2;

// The region under a curve y = top(x), for hills, dunes and skylines. The vertical distance
// is a good enough edge for gentle slopes.
Shape below(std::function<float(float)> top, float x0, float x1, float bottom) {
  // y grows downwards, so the smallest top(x) is the highest point and gives the upper bound. It
  // has to be found before top is moved into the lambda.
  float minTop = bottom;
  for (float x = x0; x <= x1; x += 1.0f) minTop = std::min(minTop, top(x));
  return {[top = std::move(top), x0, x1, bottom](vec2 p) {
            const float d = top(p.x) - p.y;
            const float side = std::max(x0 - p.x, p.x - x1);
            // The largest of the distances is the intersection: a point is inside only if it lies
            // below the curve, between x0 and x1, and above bottom. With the curve at 150, a point
            // at y 160 gets d = -10.
            return std::max({d, side, p.y - bottom});
          },
          {{x0, minTop}, {x1, bottom}}};
}

// Block letters with a drop shadow, a dark outline and a vertical gradient face.
void title(Painter& p, const Shape& rawLetters, Color top, Color bottom, Color outline) {
  const Shape letters = baked(rawLetters, 12.0f);
  // Shadow and outline come first, since both would cover the face if painted later.
  p.shadow(offset(letters, 4.0f), {0, 5}, 3.0f, rgb(0x000000, 0.45f));
  p.fill(offset(letters, 4.0f), outline);
  // The gradient spans the bounds of the whole shape, so two lines passed together share one
  // gradient and one light band, while separate calls give each line its own.
  p.fill(letters, linear({0, letters.bounds.min.y}, {0, letters.bounds.max.y}, top, bottom));
  // A light band across the upper third of every letter.
  const float h = letters.bounds.max.y - letters.bounds.min.y;
  p.fill(intersect(letters, roundedRect(letters.bounds.min, {letters.bounds.max.x, letters.bounds.min.y + h * 0.3f}, 0)),
         rgb(0xffffff, 0.18f));
}

// Largest whole-pixel cell at which the text fits both limits. The last glyph needs no gap after
// it, hence the - 1. If the advance were 6, seven letters would take 41 columns, and 480 px would
// allow floor(11.7) = 11. The text must not be empty, or cols turns negative; text too long for
// the width gives 0.
float cellFor(std::string_view text, float maxWidth, float maxHeight) {
  const float cols = static_cast<float>(text.size()) * PixelFont::kAdvance - 1;
  return std::floor(std::min(maxWidth / cols, maxHeight / PixelFont::kGlyphHeight));
}

// The 480 by 96 limit leaves 16 px at each side for the outline and shadow. Centring at 62 instead
// of 64 gives the shadow, which falls 5 px down, a little more room below.
Image titleImage(std::string_view text, Color top, Color bottom, Color outline) {
  Image img(512, 128);
  Painter p(img);
  title(p, PixelFont::textCentred(text, {256, 62}, cellFor(text, 480, 96)), top, bottom, outline);
  return img;
}

Image loadingTitleAd() {
  // An "AD" play badge beside the words: the next screen is an advert.
  Image img(512, 128);
  Painter p(img);
  const Shape badge = roundedRect({14, 20}, {110, 104}, 20);
  p.shadow(badge, {0, 5}, 3.0f, rgb(0x000000, 0.45f));
  p.fill(badge, linear({0, 20}, {0, 104}, kAmber, kRust));
  p.fill(polygon({{48, 40}, {84, 62}, {48, 84}}, 3.0f), kCream);
  const std::string_view text = "AD BREAK";
  // Text at most 370 px wide around x 316 starts no further left than 131, clear of the badge that
  // ends at 110.
  title(p, PixelFont::textCentred(text, {316, 62}, cellFor(text, 370, 90)), kCream, kAmber, kRustDark);
  return img;
}

Image levelComplete() {
  Image img(512, 128);
  Painter p(img);
  // A fixed cell keeps both words at one letter size; cellFor() would make the shorter word
  // larger.
  const float cell = 7.0f;
  title(p, PixelFont::textCentred("LEVEL", {256, 30}, cell), kCream, rgb(0x8fe3c8), kTealDark);
  title(p, PixelFont::textCentred("COMPLETE", {256, 92}, cell), kCream, rgb(0x8fe3c8), kTealDark);
  p.fill(star({52, 62}, 26, 11, 5, 3), kGold);
  p.fill(star({460, 62}, 26, 11, 5, 3), kGold);
  return img;
}

// The parts are united so that offset() can grow one halo around the whole cat. The tail is four
// capsules that share end points, so it has no gaps, and their radii taper from 9 to 7.5.
Shape catSilhouette() {
  // Sitting, side on, facing right.
  return unite({ellipse({118, 192}, {46, 38}), ellipse({150, 160}, {27, 46}), circle({160, 108}, 27),
                polygon({{139, 96}, {145, 60}, {163, 84}}, 2.0f), polygon({{164, 84}, {184, 62}, {184, 96}}, 2.0f),
                ellipse({182, 116}, {14, 11}), capsule({160, 170}, {164, 226}, 9), capsule({146, 176}, {146, 226}, 9),
                capsule({80, 214}, {48, 208}, 9), capsule({48, 208}, {34, 182}, 8.5f),
                capsule({34, 182}, {44, 158}, 8), capsule({44, 158}, {58, 150}, 7.5f)});
}

Image logo() {
  Image img(768, 256);
  Painter p(img);
  // Dusk sun with the classic cut bands, behind a broken skyline.
  const Shape sun = circle({150, 132}, 104);
  std::vector<Shape> bands;
  for (int i = 0; i < 5; ++i) {
    // Cuts start every 18 px and thicken downwards: the first spans 150 to 153, the last 222 to
    // 233.
    const float y = 150.0f + i * 18.0f;
    bands.push_back(roundedRect({40, y}, {260, y + 3.0f + i * 2.0f}, 0));
  }
  p.fill(subtract(sun, unite(std::move(bands))), linear({0, 28}, {0, 236}, rgb(0xffd36b), kRust));
  const Shape skyline = below(
      [](float x) {
        // x / 22 is the building index, so the hashed height stays constant across one building. A
        // broken roof slopes down by up to about 13 px towards its right edge.
        const int b = static_cast<int>(x) / 22;
        const float h = 150.0f + hashUnit(b, 0, 5) * 55.0f;
        const float broken = (hashUnit(b, 1, 5) > 0.5f) ? (x - b * 22.0f) * 0.6f : 0.0f;  // slanted collapsed roofs
        return h + broken;
      },
      30, 272, 238);
  p.fill(skyline, rgb(0x24414c));
  p.fill(roundedRect({24, 226}, {280, 244}, 4), rgb(0x3b3034));
  const Shape cat = catSilhouette();
  // The pale halo separates the ink-dark cat from the dark skyline behind it.
  p.fill(offset(cat, 3.0f), rgb(0xf6e8cf, 0.35f));
  p.fill(cat, kInk);
  p.fill(ellipse({172, 104}, {5, 3.5f}), rgb(0x7ff0c8));
  // Title in two lines; thin cuts make the letters look cracked.
  const float cell = 15.0f;
  Shape paw = PixelFont::textCentred("PAW", {520, 66}, cell);
  Shape ruins = PixelFont::textCentred("RUINS", {520, 186}, cell);
  const Shape cracks = unite({capsule({330, 120}, {370, 250}, 1.6f), capsule({470, 140}, {450, 250}, 1.6f),
                              capsule({560, 0}, {590, 110}, 1.6f), capsule({650, 150}, {690, 240}, 1.6f),
                              capsule({430, 0}, {445, 90}, 1.6f)});
  // The cracks are cut before title() runs. Each cut is 3.2 px wide, so the 4 px outline growing
  // in from both sides closes it and the crack shows in the outline colour.
  const Shape letters = subtract(unite(std::move(paw), std::move(ruins)), cracks);
  title(p, letters, kCream, kAmber, kRustDark);
  return img;
}

// Clips an image to a rounded frame by scaling its alpha.
void clipTo(Image& img, const Shape& frame) {
  // 0.5 minus the distance at the pixel centre approximates coverage: 1 at half a pixel inside,
  // 0.5 on the edge, 0 at half a pixel outside. Only what is already painted gets clipped, so this
  // must come last.
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) img.at(x, y).a *= clamp01(0.5f - frame.distance({x + 0.5f, y + 0.5f}));
}

Image modeCity() {
  Image img(384, 256);
  Painter p(img);
  p.fillAll(linear({0, 0}, {0, 200}, rgb(0x1f3550), rgb(0xe58a4e)));
  p.fill(circle({270, 150}, 46), rgb(0xffcf70));
  p.fill(below([](float x) { return 120.0f + hashUnit(static_cast<int>(x) / 30, 2, 9) * 60.0f; }, 0, 384, 256),
         rgb(0x52607a));
  // Near buildings with lit windows and broken tops.
  for (int b = 0; b < 7; ++b) {
    const float x0 = b * 56.0f - 6.0f, w = 44.0f + hashUnit(b, 3, 9) * 10.0f;
    const float top = 100.0f + hashUnit(b, 4, 9) * 70.0f;
    const float bite = hashUnit(b, 5, 9) * 24.0f;
    // The roof's middle point is lowered by bite, which makes the notch.
    p.fill(polygon({{x0, 256}, {x0, top}, {x0 + w * 0.5f, top + bite}, {x0 + w, top - 6}, {x0 + w, 256}}),
           rgb(0x1d2b36));
    // Rows begin 26 px below the top, under a notch scaled to 24 px. The last row may run past y
    // 222, where the road painted afterwards covers it.
    for (float wy = top + 26; wy < 220; wy += 18)
      for (float wx = x0 + 8; wx < x0 + w - 8; wx += 12)
        if (hashUnit(static_cast<int>(wx), static_cast<int>(wy), 10) > 0.55f)
          p.fill(roundedRect({wx, wy}, {wx + 6, wy + 9}, 1), rgb(0xf7b955, 0.85f));
  }
  p.fill(roundedRect({0, 222}, {384, 256}, 0), rgb(0x2c2c33));
  p.fill(roundedRect({0, 236}, {384, 240}, 0), rgb(0xd9a23a, 0.5f));
  // The stray, small, walking along the road.
  p.fill(unite({ellipse({92, 214}, {18, 9}), circle({112, 206}, 8), polygon({{106, 202}, {108, 192}, {113, 199}}),
                polygon({{113, 199}, {118, 191}, {119, 202}}), capsule({76, 212}, {66, 200}, 3),
                capsule({82, 216}, {80, 226}, 3), capsule({102, 216}, {104, 226}, 3)}),
         kInk);
  clipTo(img, roundedRect({0, 0}, {384, 256}, 24));
  return img;
}

Image modeDesert() {
  Image img(384, 256);
  Painter p(img);
  p.fillAll(linear({0, 0}, {0, 190}, rgb(0x3a2a52), rgb(0xf2a35a)));
  p.fill(circle({110, 120}, 60), rgb(0xffe08a, 0.95f));
  p.fill(below([](float x) { return 150.0f + 18.0f * std::sin(x * 0.02f) + 8.0f * std::sin(x * 0.051f + 1.0f); }, 0,
               384, 256),
         rgb(0xc27a45));
  // Half-buried columns and an arch of a ruined city.
  const Color stone = rgb(0x7a4a36);
  // The stonework goes between the far dune and the nearer ones. The next dune crests near y 193
  // at the first column, which reaches 200, so that column's foot is buried.
  p.fill(roundedRect({240, 90}, {262, 200}, 2), stone);
  p.fill(roundedRect({310, 110}, {332, 200}, 2), stone);
  // The circle sits midway between the columns and bites into the slab's lower edge up to y 92,
  // leaving an arch.
  p.fill(subtract(roundedRect({232, 78}, {340, 108}, 3), circle({286, 118}, 26)), stone);
  p.fill(polygon({{40, 200}, {52, 130}, {66, 128}, {70, 200}}), stone);
  p.fill(below([](float x) { return 190.0f + 14.0f * std::sin(x * 0.017f + 2.0f) + 5.0f * std::sin(x * 0.06f); }, 0,
               384, 256),
         rgb(0xe0a25e));
  p.fill(below([](float x) { return 225.0f + 10.0f * std::sin(x * 0.03f + 0.5f); }, 0, 384, 256), rgb(0xeab573));
  clipTo(img, roundedRect({0, 0}, {384, 256}, 24));
  return img;
}

}  // namespace

// Each image has its own canvas, so one can be changed without affecting the others; only the
// helpers above are shared.
void generateTitleSprites(AssetOutput& out) {
  out.sprite("loading_title", titleImage("LOADING", kCream, kAmber, kRustDark));
  out.sprite("loading_title_ad", loadingTitleAd());
  out.sprite("time_over", titleImage("TIME OVER", kAmber, kRed, rgb(0x4a1410)));
  // The low-time warning: time is still left, so it must not read like the failure title.
  out.sprite("time_low", titleImage("HURRY UP!", kCream, kAmber, kRustDark));
  out.sprite("level_failed", titleImage("FAILED", rgb(0xff8a70), kRed, rgb(0x4a1410)));
  out.sprite("level_complete", levelComplete());
  out.sprite("paused", titleImage("PAUSED", kCream, rgb(0x8fd8d0), kTealDark));
  out.sprite("logo", logo());
  out.sprite("mode_city", modeCity());
  out.sprite("mode_desert", modeDesert());
}

}  // namespace assetgen
