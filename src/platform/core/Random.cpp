/*
 * Shapes draws from one shared generator, so each draw shifts the results of later ones.
 */
#include "platform/core/Random.h"

namespace engine {

float Random::range(float min, float max) {
  if (max < min) std::swap(min, max);
  // 24 random bits over [0, 2^24] inclusive, so both ends can come out.
  const std::uint32_t bits = gen_() % ((1u << 24) + 1);
  return min + (max - min) * (float(bits) / float(1u << 24));
}

int Random::range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(gen_);
}

Vec3 Random::insideUnitSphere() {
  std::uniform_real_distribution<float> d(-1.0f, 1.0f);
  // Points outside the ball are redrawn, which keeps the spread even but makes the number of draws
  // vary.
  for (;;) {
    Vec3 p(d(gen_), d(gen_), d(gen_));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace engine
