#include "CharacterTextures.h"

#include <cmath>
#include <numbers>
#include <string>

#include "AssetOutput.h"
#include "Noise.h"

namespace assetgen {
namespace {

constexpr int kSize = 256;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

template <class Shade>
Image makeTexture(const Shade& shade) {
  Image img(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) img.at(x, y) = shade((x + 0.5f) / kSize, (y + 0.5f) / kSize, x, y);
  return img;
}

// Fine strands running down the texture, shared by every coat.
float furStrands(const TileNoise& n, float u, float v) { return n.value(u * 128, v * 16) - 0.5f; }

Image catSkin(int which) {
  const TileNoise strands(100 + which, 128, 16), patches(110 + which, 4), patches2(120 + which, 4), warp(130, 4);
  return makeTexture([&](float u, float v, int, int) {
    // The mesh maps v = 0 at the underside, so the belly sits at low v.
    const float belly = 1.0f - smoothstep(0.12f, 0.3f, v);
    Color c;
    switch (which) {
      case 0: {  // ginger tabby: dark orange stripes around the body, cream belly
        const float stripe = std::sin(kTwoPi * (u * 12.0f + warp.fbm(u * 4, v * 4, 3) * 1.5f));
        c = mix(rgb(0xe08a35), rgb(0xa3521c), smoothstep(0.2f, 0.6f, stripe));
        c = mix(c, rgb(0xf2d2a2), belly);
        break;
      }
      case 1:  // black, with a faint blue sheen
        c = mix(rgb(0x1a191e), rgb(0x2c3140), patches.fbm(u * 4, v * 4, 3) * 0.6f);
        break;
      case 2: {  // white with soft grey patches
        const float p = smoothstep(0.52f, 0.6f, patches.fbm(u * 4, v * 4, 4));
        c = mix(rgb(0xeeebe5), rgb(0x868a91), p);
        c = mix(c, rgb(0xf6f4f0), belly);
        break;
      }
      case 3: {  // calico: white, orange and black patches
        const float orange = smoothstep(0.55f, 0.6f, patches.fbm(u * 4, v * 4, 4));
        const float black = smoothstep(0.58f, 0.63f, patches2.fbm(u * 4, v * 4, 4));
        c = mix(rgb(0xf3efe6), rgb(0xd9802f), orange);
        c = mix(c, rgb(0x231f1d), black * (1.0f - belly));
        break;
      }
      default: {  // siamese: cream body, dark seal points toward both ends of the map
        const float point = smoothstep(0.3f, 0.48f, std::abs(v - 0.5f));
        c = mix(rgb(0xeadcc2), rgb(0x4a3226), point);
        break;
      }
    }
    return scaled(c, 1.0f + furStrands(strands, u, v) * 0.25f);
  });
}

// Collar and hat colours: a woven band with a light stitched stripe and studs.
Image catHelmet(int which) {
  const uint32_t colours[kCharacterCount] = {0xc0392b, 0x1f8a8a, 0xe5b533, 0x7d4fa0, 0x4f8a3a};
  const Color base = rgb(colours[which]);
  const TileNoise wear(140 + which, 4);
  return makeTexture([&](float u, float v, int x, int y) {
    const float weave = ((x / 2 + y / 2) % 2 == 0) ? 1.04f : 0.94f;
    Color c = scaled(base, weave * (0.9f + 0.2f * wear.fbm(u * 4, v * 4, 3)));
    const float band = std::abs(v - 0.5f);
    if (band < 0.06f) c = mix(c, rgb(0xf4ead8), 0.75f);
    if (band > 0.06f && band < 0.075f && (x / 6) % 2 == 0) c = scaled(c, 0.6f);  // stitching
    const float sx = std::fmod(u * 8.0f, 1.0f) - 0.5f, sy = (v - 0.25f) * 8.0f;
    if (sx * sx + sy * sy < 0.06f) c = rgb(0xd9c27a);  // brass studs
    return c;
  });
}

// Backpack and accessory colours: canvas with darker straps and a buckle.
Image catBike(int which) {
  const uint32_t colours[kCharacterCount] = {0x6b7a3a, 0xa5532a, 0x2e4a6b, 0xb08b5a, 0x5a5f66};
  const Color base = rgb(colours[which]);
  const TileNoise dirt(150 + which, 4), fibre(160 + which, 64);
  return makeTexture([&](float u, float v, int x, int y) {
    const float weave = 0.95f + 0.05f * std::sin(kTwoPi * x / 3.0f) * std::sin(kTwoPi * y / 3.0f);
    Color c = scaled(base, weave * (0.9f + 0.2f * fibre.value(u * 64, v * 64)));
    c = mix(c, rgb(0x5a4a38), std::max(0.0f, dirt.fbm(u * 4, v * 4, 4) - 0.55f) * 1.5f);
    const float strapA = std::abs(u - 0.3f), strapB = std::abs(u - 0.7f);
    if (strapA < 0.04f || strapB < 0.04f) c = scaled(c, 0.55f);
    if ((strapA < 0.05f || strapB < 0.05f) && std::abs(v - 0.6f) < 0.03f) c = rgb(0xb9b2a0);  // buckles
    return c;
  });
}

}  // namespace

void generateCharacterTextures(AssetOutput& out) {
  for (int i = 0; i < kCharacterCount; ++i) {
    const std::string n = std::to_string(i);
    out.texture("cat_skin_" + n, catSkin(i));
    out.texture("cat_helmet_" + n, catHelmet(i));
    out.texture("cat_bike_" + n, catBike(i));
  }
}

}  // namespace assetgen
