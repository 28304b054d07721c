#pragma once
// Moves the cat's CharacterBody from the joystick and the jump button: the stick is read
// relative to the main camera's heading on the ground, the cat walks or runs by how far the
// stick is pushed, falls under gravity, jumps from the ground, and turns to face where it goes.
// Slopes and steps are the CharacterBody's (slopeLimit, stepOffset). Runs in the physics step,
// so a pause (time scale 0) freezes it. Sets "Speed", "Running" and "Grounded" on an Animator of
// the cat or its model when there is one. While the on-screen joystick (`joystick`) is taken
// away from the player (hidden, its canvas disabled, faded out or made non-interactable by a
// cutscene or a level script), the stick, the jump key and the jump button move nothing.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace engine {

class Animator;
class CharacterBody;

class CatLocomotion : public Behaviour {
 public:
  float walkSpeed = 1.8f;      // m/s with the stick pushed part way
  float runSpeed = 4.0f;       // m/s with the stick pushed past runThreshold
  float runThreshold = 0.6f;   // stick length from which the cat runs
  float deadZone = 0.1f;       // stick length below which it stands
  float gravity = 20.0f;       // m/s²
  float jumpHeight = 1.2f;     // m above the take-off point
  float turnSpeed = 720.0f;    // degrees/s towards the direction of motion
  float jumpBuffer = 0.15f;    // s a jump pressed just before landing is kept
  std::string jumpKey = "Space";
  Ref<SceneObject> joystick;  // the on-screen joystick; unset: input always counts

  // The player holds the controls: no joystick is set, or it is shown and accepts taps.
  bool hasControls() const;

  // The on-screen jump button.
  void Jump();

  bool grounded() const { return grounded_; }
  float horizontalSpeed() const { return speed_; }
  Vec3 velocity() const { return velocity_; }

  void onEnable() override;
  void onFrame() override;
  void onPhysicsStep() override;

  static void describe(TypeInfo<CatLocomotion>& t) {
    t.field("walkSpeed", &CatLocomotion::walkSpeed)
        .field("runSpeed", &CatLocomotion::runSpeed)
        .field("runThreshold", &CatLocomotion::runThreshold)
        .field("deadZone", &CatLocomotion::deadZone)
        .field("gravity", &CatLocomotion::gravity)
        .field("jumpHeight", &CatLocomotion::jumpHeight)
        .field("turnSpeed", &CatLocomotion::turnSpeed)
        .field("jumpBuffer", &CatLocomotion::jumpBuffer)
        .field("jumpKey", &CatLocomotion::jumpKey)
        .field("joystick", &CatLocomotion::joystick)
        .op("Jump", &CatLocomotion::Jump);
  }

 private:
  void turnTowards(const Vec3& direction, float dt);
  void animate(bool running);

  Vec3 velocity_{0.0f};
  float speed_ = 0;
  float jumpWanted_ = 0;  // s left on a pending jump request
  bool grounded_ = false;
  bool warnedNoBody_ = false;
};

}  // namespace engine
