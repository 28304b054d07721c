#include "platform/desktop/ParticleSim.h"

#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// Direction of particle k: a fixed point on the unit sphere from a hash of k.
Vec3 direction(std::int64_t k) {
  auto h = static_cast<std::uint64_t>(k) * 0x9E3779B97F4A7C15ull;
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 29;
  const float u = float(h & 0xFFFF) / 65535.0f, v = float((h >> 16) & 0xFFFF) / 65535.0f;
  const float z = 2 * u - 1, a = 6.28318530718f * v, r = std::sqrt(std::max(0.0f, 1 - z * z));
  return Vec3(r * std::cos(a), z, r * std::sin(a));
}

}  // namespace

void particlesAt(const EmitterState& e, double now, std::size_t cap, std::vector<ParticleSprite>& out) {
  out.clear();
  if (e.startedAt < 0 || e.rate <= 0 || e.lifetime <= 0 || now < e.startedAt) return;
  // Emission times t_k = start + k / rate; alive when now - lifetime < t_k <= now and t_k < stop.
  const double last = e.stoppedAt >= 0 ? std::min(now, e.stoppedAt) : now;
  auto kLast = static_cast<std::int64_t>(std::floor((last - e.startedAt) * e.rate));
  if (e.stoppedAt >= 0 && e.startedAt + double(kLast) / e.rate >= e.stoppedAt) --kLast;
  auto kFirst = static_cast<std::int64_t>(std::floor((now - e.lifetime - e.startedAt) * e.rate)) + 1;
  if (kFirst < 0) kFirst = 0;
  if (kLast < kFirst) return;
  if (static_cast<std::uint64_t>(kLast - kFirst + 1) > cap) kFirst = kLast - static_cast<std::int64_t>(cap) + 1;
  for (std::int64_t k = kFirst; k <= kLast; ++k) {
    const float age = float(now - (e.startedAt + double(k) / e.rate));
    const float life = age / e.lifetime;
    out.push_back({direction(k) * (e.speed * age), e.size * (1.0f - 0.5f * life), 1.0f - life});
  }
}

}  // namespace engine
