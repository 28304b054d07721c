#pragma once
#include <vector>

#include "camera/IKPointsClass.h"
#include "camera/PlayerState.h"
#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"

// Pins a character's hands to reference points in the animation's IK pass and poses the held
// item from the reference set of the character's state (set 0 walking, set 1 aiming). It must
// sit on the object of the animator it drives, since the IK pass reaches only that object.
class IKControl : public engine::Behaviour {
 public:
  PlayerState playerState = PlayerState::Locomotion;
  engine::Ref<engine::Animator> animator;  // of `player`, fetched when created
  engine::Ref<engine::SceneObject> Gun;
  bool ikActive = false;
  float RestTime = 5;  // not read
  int ClassNum = 0;    // the active reference set
  std::vector<IKPointsClass> IKPoints;
  engine::Ref<engine::SceneObject> player;

  void onCreate() override;
  void onPhysicsStep() override;
  void onAnimationIK() override;

  static void describe(engine::TypeInfo<IKControl>& t);

 private:
  const IKPointsClass* activeSet() const;
};
