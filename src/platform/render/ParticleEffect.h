#pragma once
#include "platform/core/Reflection.h"

namespace engine {

// A simple particle emitter the renderer animates from these settings and the play/stop
// times: `rate` particles a second, each living `lifetime` seconds at `size` metres, moving
// out at `speed`. Stopping ends the emission; particles already out live their time.
class ParticleEffect : public Behaviour {
 public:
  Color color{1, 1, 1, 1};
  float rate = 10;
  float lifetime = 1;
  float size = 0.1f;
  float speed = 1;
  bool playOnAwake = true;
  bool loop = true;
  float duration = 1;  // how long one emission lasts when not looping

  static void describe(TypeInfo<ParticleEffect>& t);

  void play();
  void stop();
  // Emitting now (a non-looping effect stops emitting after `duration`).
  bool isEmitting() const;
  // Emitting, or particles still alive.
  bool isPlaying() const;
  // Game time of the last play and of the end of the emission (negative: never).
  double startedAt() const { return startedAt_; }
  double stoppedAt() const;

  void Play() { play(); }
  void Stop() { stop(); }
  void onEnable() override;

 private:
  double now() const;
  double startedAt_ = -1;
  double stoppedAt_ = -1;
  bool awoken_ = false;
};

}  // namespace engine
