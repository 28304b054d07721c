#include "SurfaceTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "AssetOutput.h"
#include "Noise.h"

namespace assetgen {
namespace {

constexpr int kSize = 256;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Calls `shade(u, v, x, y)` for each pixel, u and v in [0,1): noise sampled at u·period tiles.
Image makeTexture(int w, int h, const std::function<Color(float, float, int, int)>& shade) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.at(x, y) = shade((x + 0.5f) / w, (y + 0.5f) / h, x, y);
  return img;
}

Color lighten(Color c, float k) { return scaled(c, 1.0f + k); }

Image asphalt() {
  const TileNoise coarse(1, 4), fine(2, 32), cracks(3, 6);
  return makeTexture(kSize, kSize, [&](float u, float v, int x, int y) {
    Color c = rgb(0x3b3c40);
    c = lighten(c, (coarse.fbm(u * 4, v * 4, 4) - 0.5f) * 0.35f);
    c = lighten(c, (fine.value(u * 32, v * 32) - 0.5f) * 0.25f);
    // Light aggregate specks.
    if (hashUnit(x, y, 9) > 0.965f) c = mix(c, rgb(0x8a8a88), 0.6f);
    // A network of thin cracks from cell borders, broken up by noise.
    const auto cell = cracks.cellular(u * 6, v * 6);
    const float edge = cell.second - cell.nearest;
    if (edge < 0.04f && coarse.value(u * 8 + 3, v * 8) > 0.45f) c = scaled(c, 0.45f + edge * 8);
    return c;
  });
}

Image concrete() {
  const TileNoise blotch(11, 3), grain(12, 64), stain(13, 8, 1);
  return makeTexture(kSize, kSize, [&](float u, float v, int x, int y) {
    Color c = rgb(0x9b968c);
    c = lighten(c, (blotch.fbm(u * 3, v * 3, 5) - 0.5f) * 0.3f);
    c = lighten(c, (grain.value(u * 64, v * 64) - 0.5f) * 0.12f);
    // Rust and rain streaks run down from the top of each slab.
    const float streak = stain.value(u * 8, v);
    c = mix(c, rgb(0x7a5a40), std::max(0.0f, streak - 0.62f) * 0.8f);
    // Pits.
    if (hashUnit(x, y, 19) > 0.985f) c = scaled(c, 0.7f);
    // Slab joints on the tile border keep the repeat honest.
    if (x < 2 || y < 2) c = scaled(c, 0.72f);
    return c;
  });
}

Image brick() {
  // 8 courses of 32 px, bricks 64 px wide, every other course shifted half a brick.
  const TileNoise grain(21, 32), soot(22, 4);
  return makeTexture(kSize, kSize, [&](float u, float v, int x, int y) {
    const int row = y / 32;
    const int shifted = x + (row % 2) * 32;
    const int col = (shifted / 64) % 4;
    const int bx = shifted % 64, by = y % 32;
    const bool mortar = bx < 4 || by < 4;
    if (mortar) return lighten(rgb(0x8d8272), (grain.value(u * 32, v * 32) - 0.5f) * 0.3f);
    const float pick = hashUnit(col, row, 23);
    Color c = mix(rgb(0x9a4a2e), rgb(0x7a3322), pick);
    if (pick > 0.85f) c = rgb(0xa8683f);
    c = lighten(c, (grain.fbm(u * 32, v * 32, 2) - 0.5f) * 0.35f);
    // Soft darkening at brick edges and soot from old fires.
    const float edge = std::min({bx - 4, 63 - bx, by - 4, 31 - by}) / 4.0f;
    c = scaled(c, 0.8f + 0.2f * std::min(1.0f, edge));
    c = scaled(c, 1.0f - std::max(0.0f, soot.fbm(u * 4, v * 4, 3) - 0.55f) * 1.5f);
    return c;
  });
}

Image rustMetal() {
  // Corrugated sheet: 16 ribs across, rust eating through the paint.
  const TileNoise rust(31, 4), fine(32, 64), streak(33, 16, 2);
  return makeTexture(kSize, kSize, [&](float u, float v, int, int) {
    const float rib = 0.5f + 0.5f * std::sin(kTwoPi * 16.0f * u);
    Color paint = rgb(0x3f6b6a);
    const float r = rust.fbm(u * 4, v * 4, 5) + (streak.value(u * 16, v * 2) - 0.5f) * 0.3f;
    Color oxide = mix(rgb(0x8a3f1c), rgb(0xc0692a), fine.value(u * 64, v * 64));
    Color c = mix(paint, oxide, smoothstep(0.45f, 0.55f, r));
    c = mix(c, rgb(0x4a2412), std::max(0.0f, r - 0.7f) * 2.0f);
    return scaled(c, 0.75f + 0.35f * rib);
  });
}

Image sand() {
  const TileNoise warp(41, 4), grain(42, 128);
  return makeTexture(kSize, kSize, [&](float u, float v, int, int) {
    const float ripple = std::sin(kTwoPi * (6.0f * v + warp.fbm(u * 4, v * 4, 3) * 2.0f));
    Color c = rgb(0xd4ae78);
    c = lighten(c, ripple * 0.06f + (warp.fbm(u * 4 + 7, v * 4, 4) - 0.5f) * 0.2f);
    c = lighten(c, (grain.value(u * 128, v * 128) - 0.5f) * 0.15f);
    return c;
  });
}

Image rubble() {
  // Broken stones and brick chunks packed together, dark gaps between them.
  const TileNoise stones(51, 8), grain(52, 64);
  return makeTexture(kSize, kSize, [&](float u, float v, int, int) {
    const auto cell = stones.cellular(u * 8, v * 8);
    const float pick = (cell.id >> 8) * (1.0f / 16777216.0f);
    Color c = pick < 0.5f ? mix(rgb(0x6d6a66), rgb(0xa39e95), pick * 2) : mix(rgb(0x8e4a32), rgb(0x6a5a4a), pick * 2 - 1);
    c = scaled(c, 1.1f - cell.nearest * 0.5f);  // rounded chunk tops catch the light
    c = lighten(c, (grain.value(u * 64, v * 64) - 0.5f) * 0.3f);
    const float gap = cell.second - cell.nearest;
    return scaled(c, 0.25f + 0.75f * smoothstep(0.0f, 0.12f, gap));
  });
}

Image wood() {
  // Four weathered planks with grain running along v.
  const TileNoise grain(61, 8, 1), fine(62, 64);
  return makeTexture(kSize, kSize, [&](float u, float v, int x, int y) {
    const int plank = x / 64;
    const float px = (x % 64) / 64.0f;
    const float shift = hashUnit(plank, 0, 63);
    const float g = std::sin(kTwoPi * (px * 3.0f + grain.fbm(u * 8 + plank * 2, v + shift, 4) * 4.0f));
    Color c = mix(rgb(0x7b5a3e), rgb(0x5c4330), 0.5f + 0.5f * g);
    c = mix(c, rgb(0x8a8478), 0.25f + shift * 0.2f);  // sun-bleached grey
    c = lighten(c, (fine.value(u * 64, v * 64) - 0.5f) * 0.15f);
    if (x % 64 < 2) c = scaled(c, 0.35f);
    // Nail heads near both plank ends.
    const int nx = plank * 64 + 32, ny1 = 16, ny2 = 240;
    const float d = std::min(std::hypot(x - nx + 0.5f, y - ny1 + 0.5f), std::hypot(x - nx + 0.5f, y - ny2 + 0.5f));
    if (d < 2.5f) c = rgb(0x3a3a3c);
    return c;
  });
}

Image water() {
  const TileNoise a(71, 4), b(72, 6), deep(73, 2);
  return makeTexture(kSize, kSize, [&](float u, float v, int, int) {
    Color c = mix(rgb(0x15474f), rgb(0x2a7479), deep.fbm(u * 2, v * 2, 3));
    const auto c1 = a.cellular(u * 4, v * 4), c2 = b.cellular(u * 6 + 0.3f, v * 6 + 0.7f);
    const float caustic =
        (1.0f - smoothstep(0.0f, 0.12f, c1.second - c1.nearest)) * 0.6f + (1.0f - smoothstep(0.0f, 0.1f, c2.second - c2.nearest)) * 0.4f;
    return mix(c, rgb(0x9fd6cf), caustic * 0.55f);
  });
}

Image grassDry() {
  // Straw-coloured blades: noise stretched tall, over patches of bare dirt.
  const TileNoise blades(81, 64, 8), patch(82, 4), tint(83, 8);
  return makeTexture(kSize, kSize, [&](float u, float v, int, int) {
    const float blade = blades.value(u * 64, v * 8);
    Color c = mix(rgb(0x7d7438), rgb(0xc2ae62), blade);
    c = mix(c, rgb(0x8e6a3a), std::max(0.0f, tint.fbm(u * 8, v * 8, 3) - 0.5f));
    const float dirt = smoothstep(0.6f, 0.7f, patch.fbm(u * 4, v * 4, 4));
    return mix(c, rgb(0x6b5239), dirt * 0.8f);
  });
}

Image skyGradient() {
  // Row 0 is the zenith: deep teal night above, rose, then the orange horizon glow.
  return makeTexture(256, 64, [&](float, float v, int, int) {
    if (v < 0.5f) return mix(rgb(0x15253d), rgb(0x5b4a6e), smoothstep(0.0f, 0.5f, v));
    if (v < 0.8f) return mix(rgb(0x5b4a6e), rgb(0xc8685a), smoothstep(0.5f, 0.8f, v));
    return mix(rgb(0xc8685a), rgb(0xf4a951), smoothstep(0.8f, 1.0f, v));
  });
}

}  // namespace

void generateSurfaceTextures(AssetOutput& out) {
  out.texture("asphalt", asphalt());
  out.texture("concrete", concrete());
  out.texture("brick", brick());
  out.texture("rust_metal", rustMetal());
  out.texture("sand", sand());
  out.texture("rubble", rubble());
  out.texture("wood", wood());
  out.texture("water", water());
  out.texture("grass_dry", grassDry());
  out.texture("sky_gradient", skyGradient());
}

}  // namespace assetgen
