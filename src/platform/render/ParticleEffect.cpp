/*
 * Derives the emitter's state from two game times, its start and its explicit stop, so nothing has
 * to be updated per frame. Negative times mean unset.
 */
#include "platform/render/ParticleEffect.h"

#include "platform/core/Engine.h"

namespace engine {

void ParticleEffect::describe(TypeInfo<ParticleEffect>& t) {
  t.field("color", &ParticleEffect::color)
      .field("rate", &ParticleEffect::rate)
      .field("lifetime", &ParticleEffect::lifetime)
      .field("size", &ParticleEffect::size)
      .field("speed", &ParticleEffect::speed)
      .field("playOnAwake", &ParticleEffect::playOnAwake)
      .field("loop", &ParticleEffect::loop)
      .field("duration", &ParticleEffect::duration)
      .op("Play", &ParticleEffect::Play)
      .op("Stop", &ParticleEffect::Stop);
}

double ParticleEffect::now() const { return engine().time().gameTime(); }

void ParticleEffect::onEnable() {
  // Later enables do not restart the effect; playOnAwake counts once.
  if (awoken_) return;
  awoken_ = true;
  if (playOnAwake) play();
}

void ParticleEffect::play() {
  startedAt_ = now();
  stoppedAt_ = -1;
}

void ParticleEffect::stop() {
  // Without this check, a stop after the natural end would move that end later.
  if (isEmitting()) stoppedAt_ = now();
}

double ParticleEffect::stoppedAt() const {
  if (stoppedAt_ >= 0) return stoppedAt_;
  if (startedAt_ >= 0 && !loop) return startedAt_ + duration;
  return -1;
}

bool ParticleEffect::isEmitting() const {
  if (startedAt_ < 0) return false;
  const double end = stoppedAt();
  return end < 0 || now() < end;
}

bool ParticleEffect::isPlaying() const {
  if (isEmitting()) return true;
  const double end = stoppedAt();
  // Started at 10 with duration 1 and lifetime 2, a non-looping effect emits until 11 and plays
  // until 13.
  return end >= 0 && now() < end + lifetime;
}

}  // namespace engine
