#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

// Spins its object about the vertical by dragging on it, with inertia after release. While the
// player handles it, the object's own spin (its AnimationScript) is paused; it resumes 4 s
// after the last release.
class TouchControl : public engine::Behaviour {
 public:
  static constexpr double kResumeDelay = 4;  // seconds after release
  float rotationSpeed = 1;  // degrees per frame per unit of pointer speed
  float lerpSpeed = 1;      // decay rate of the spin after release
  engine::Vec3 theSpeed{0};
  engine::Vec3 avgSpeed{0};
  bool isDragging = false;

  void onPointerDown() override;
  void onPointerDrag() override { isDragging = true; }
  void onPointerUp() override;
  void onFrame() override;

  void EnableScript();

  static void describe(engine::TypeInfo<TouchControl>& t);

 private:
  void setAutoRotation(bool on);
  void turn();
  bool warnedNoCamera_ = false;
};
