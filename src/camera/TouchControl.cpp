/*
 * Pointer events only set flags and timers, and onFrame does the turning. A drag feeds the
 * pointer's movement into the speed; once the button is up, the averaged speed takes over and
 * fades towards zero.
 */
#include "camera/TouchControl.h"

#include "effects/AnimationScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"

// An object without an AnimationScript is left alone and can still be dragged.
void TouchControl::setAutoRotation(bool on) {
  if (auto* spin = object().getComponent<AnimationScript>()) spin->setEnabled(on);
}

void TouchControl::onPointerDown() {
  setAutoRotation(false);
  cancelInvokes();  // a press within the 4 s restarts the wait at the next release
}

// The method is named by a string, so renaming EnableScript means changing it here too.
void TouchControl::onPointerUp() { invoke("EnableScript", kResumeDelay); }

void TouchControl::EnableScript() { setAutoRotation(true); }

void TouchControl::onFrame() {
  const engine::Input& in = engine().input();
  const float dt = engine().time().deltaTime();
  if (in.pointerButton(0) && isDragging) {
    theSpeed = engine::Vec3(-in.axis("Mouse X"), in.axis("Mouse Y"), 1);
    // The factor reaches 1 for frames of 5 ms or longer, where the average simply equals the
    // latest speed.
    avgSpeed = glm::mix(avgSpeed, theSpeed, engine::clamp01(dt * 200));
  } else {
    // Runs once, on the first frame after the button is up, to hand the average over as the
    // starting spin.
    if (isDragging) {
      isDragging = false;
      theSpeed = avgSpeed;
    }
    theSpeed = glm::mix(theSpeed, engine::Vec3(0), engine::clamp01(dt * lerpSpeed));
  }
  turn();
}

// Only the x speed turns the object. The camera's up.y scales it, so an upside-down camera
// reverses the turn and one looking straight down gives none.
void TouchControl::turn() {
  engine::Camera* cam = engine::Camera::main(engine());
  if (!cam) {
    if (!warnedNoCamera_) engine::logWarning("TouchControl on " + object().path() + ": no main camera, the object does not turn");
    warnedNoCamera_ = true;
    return;
  }
  // Per frame, not scaled by the frame time.
  object().rotate(engine::Vec3(0, cam->object().up().y * theSpeed.x * rotationSpeed, 0), true);
}

void TouchControl::describe(engine::TypeInfo<TouchControl>& t) {
  t.field("rotationSpeed", &TouchControl::rotationSpeed)
      .field("lerpSpeed", &TouchControl::lerpSpeed)
      .field("theSpeed", &TouchControl::theSpeed)
      .field("avgSpeed", &TouchControl::avgSpeed)
      .field("isDragging", &TouchControl::isDragging)
      .op("EnableScript", &TouchControl::EnableScript);
}
