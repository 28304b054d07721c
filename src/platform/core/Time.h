#pragma once
#include <cstdint>

namespace engine {

// The engine's clocks. Frame time and physics-step time are scaled by the time scale; game
// time is scaled time since start; real time is not scaled.
class Time {
 public:
  static constexpr double kPhysicsStep = 0.02;
  static constexpr int kMaxStepsPerFrame = 8;

  double gameTime() const { return game_; }
  double realTime() const { return real_; }
  // Scaled duration of the current frame; inside a physics step, that step's scaled duration.
  float deltaTime() const { return inPhysics_ ? float(kPhysicsStep) : float(frameDelta_); }
  float frameTime() const { return float(frameDelta_); }
  float physicsStepTime() const { return float(kPhysicsStep); }
  float unscaledDeltaTime() const { return float(realDelta_); }
  float timeScale() const { return float(scale_); }
  void setTimeScale(float s) { scale_ = s < 0 ? 0 : s; }
  int targetFrameRate() const { return targetFps_; }
  void setTargetFrameRate(int fps) { targetFps_ = fps; }
  std::int64_t frameCount() const { return frames_; }
  bool inPhysicsStep() const { return inPhysics_; }

 private:
  friend class Engine;
  double game_ = 0, real_ = 0, frameDelta_ = 0, realDelta_ = 0, scale_ = 1, accumulator_ = 0;
  int targetFps_ = 60;
  std::int64_t frames_ = 0;
  bool inPhysics_ = false;
};

}  // namespace engine
