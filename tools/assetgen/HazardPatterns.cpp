#include "HazardPatterns.h"

#include <cmath>
#include <numbers>

#include "AssetOutput.h"
#include "Painter.h"
#include "Palette.h"

namespace assetgen {
namespace {

using namespace palette;
using glm::vec2;
constexpr float kPi = std::numbers::pi_v<float>;
// The spot is a disc filling the square: its edge is 128 px from the centre.
constexpr int kSize = 256;
const vec2 kCentre(128, 128);

Shape slice(float from, float to, float reach) {
  std::vector<vec2> pts{kCentre};
  for (int i = 0; i <= 6; ++i) {
    const float a = from + (to - from) * float(i) / 6.0f;
    pts.push_back(kCentre + vec2(std::cos(a), std::sin(a)) * reach);
  }
  return polygon(std::move(pts));
}

Image calmSpot() {
  // Sixteen dashes round the edge and a dot at the centre: a watched circle, at rest.
  Image img(kSize, kSize);
  Painter p(img);
  const Color line = rgb(0xffffff, 0.85f);
  for (int i = 0; i < 16; ++i) {
    const float a = 2 * kPi * float(i) / 16.0f;
    p.fill(intersect(ring(kCentre, 112, 12), slice(a, a + kPi / 16.0f, 140)), line);
  }
  p.fill(circle(kCentre, 9), line);
  return img;
}

Image alarmSpot() {
  // A solid ring and broad diagonal stripes: the hazard marking, dark over the red light.
  Image img(kSize, kSize);
  Painter p(img);
  const Color dark = rgb(0x000000, 0.7f);
  p.fill(ring(kCentre, 114, 14), dark);
  const vec2 along(std::cos(kPi / 4), std::sin(kPi / 4)), across(-along.y, along.x);
  for (int i = -4; i <= 4; ++i) {
    const vec2 c = kCentre + across * (float(i) * 44.0f);
    const Shape stripe = polygon({c - along * 150.0f - across * 11.0f, c + along * 150.0f - across * 11.0f,
                                  c + along * 150.0f + across * 11.0f, c - along * 150.0f + across * 11.0f});
    p.fill(intersect(stripe, circle(kCentre, 100)), dark);
  }
  return img;
}

}  // namespace

void generateHazardPatterns(AssetOutput& out) {
  out.sprite("spot_pattern_calm", calmSpot());
  out.sprite("spot_pattern_alarm", alarmSpot());
}

}  // namespace assetgen
