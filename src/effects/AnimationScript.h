#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

// Procedural motion on the physics clock: spin about the object's own axes, bob along its up
// axis and breathe its scale between two sizes. Also the "automatic rotation" that TouchControl
// pauses while the player handles the object.
class AnimationScript : public engine::Behaviour {
 public:
  bool isAnimated = false;  // master switch
  bool isRotating = false;
  bool isFloating = false;
  bool isScaling = false;
  engine::Vec3 rotationAngle{0};  // degrees per second about each local axis, before rotationSpeed
  float rotationSpeed = 1;
  float floatSpeed = 0;  // metres per physics step; its sign flips while bobbing
  float floatRate = 1;   // seconds per bob phase
  engine::Vec3 startScale{1};
  engine::Vec3 endScale{1};
  float scaleSpeed = 1;  // interpolation rate per second
  float scaleRate = 1;   // seconds per scale phase

  void onPhysicsStep() override;

  static void describe(engine::TypeInfo<AnimationScript>& t);

 private:
  bool goingUp = true;
  float floatTimer = 0;
  bool scalingUp = true;
  float scaleTimer = 0;
};
