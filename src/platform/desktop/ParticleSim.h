#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace engine {

// What the renderer needs of an emitter. Particle k leaves at startedAt + k / rate, flies out
// from the emitter along its own fixed direction at `speed`, fades out over `lifetime`, and is
// only emitted before `stoppedAt` (negative: never stops).
struct EmitterState {
  float rate = 10;
  float lifetime = 1;
  float size = 0.1f;
  float speed = 1;
  double startedAt = -1;
  double stoppedAt = -1;
};

struct ParticleSprite {
  Vec3 offset{0};  // from the emitter
  float size = 0;
  float alpha = 1;
};

// The particles alive at `now`, oldest dropped first when there are more than `cap`. The same
// inputs give the same particles: nothing is stored between frames.
void particlesAt(const EmitterState& e, double now, std::size_t cap, std::vector<ParticleSprite>& out);

}  // namespace engine
