/*
 * Two passes share ClassNum: the physics step derives it from playerState and poses the held item,
 * and the animation pass uses it to pick the hand targets. A state change therefore reaches the
 * hands only after the next physics step.
 */
#include "camera/IKControl.h"

#include "platform/core/Engine.h"

using engine::AvatarIKGoal;

void IKControl::onCreate() { animator = player ? player->getComponent<engine::Animator>() : nullptr; }

// Null when the list has no entry for ClassNum, so callers must check before use.
const IKPointsClass* IKControl::activeSet() const {
  return ClassNum >= 0 && ClassNum < int(IKPoints.size()) ? &IKPoints[std::size_t(ClassNum)] : nullptr;
}

void IKControl::onPhysicsStep() {
  if (playerState == PlayerState::Locomotion)
    ClassNum = 0;
  else if (playerState == PlayerState::Aiming)
    ClassNum = 1;
  else
    return;
  const IKPointsClass* set = activeSet();
  engine::SceneObject* pose = set ? set->GunTransform.get() : nullptr;
  if (!Gun || !pose) return;
  // Local values are copied, so the item matches the reference in the world only if their parents
  // have the same pose.
  Gun->setLocalRotation(pose->localRotation());
  Gun->setLocalPosition(pose->localPosition());
}

void IKControl::onAnimationIK() {
  // Looked up on each pass to test whether it is enabled, while the goals go to the animator
  // cached by onCreate.
  engine::Animator* own = player ? player->getComponent<engine::Animator>() : nullptr;
  engine::Animator* a = animator.get();
  if (!own || !own->enabled() || !a) return;
  if (!ikActive) {
    a->setIKPositionWeight(AvatarIKGoal::RightHand, 0);
    a->setIKRotationWeight(AvatarIKGoal::RightHand, 0);
    return;
  }
  for (AvatarIKGoal g : {AvatarIKGoal::RightHand, AvatarIKGoal::LeftHand, AvatarIKGoal::RightFoot, AvatarIKGoal::LeftFoot}) {
    a->setIKPositionWeight(g, 1);
    a->setIKRotationWeight(g, 1);
  }
  const IKPointsClass* set = activeSet();
  if (!set) return;
  // Each hand is optional: one without a reference point gets no new goal in this pass.
  if (auto* left = set->leftHand.get()) {
    a->setIKPosition(AvatarIKGoal::LeftHand, left->position());
    a->setIKRotation(AvatarIKGoal::LeftHand, left->rotation());
  }
  if (auto* right = set->rightHand.get()) {
    a->setIKPosition(AvatarIKGoal::RightHand, right->position());
    a->setIKRotation(AvatarIKGoal::RightHand, right->rotation());
  }
}

void IKControl::describe(engine::TypeInfo<IKControl>& t) {
  t.field("playerState", &IKControl::playerState)
      .field("Gun", &IKControl::Gun)
      .field("ikActive", &IKControl::ikActive)
      .field("RestTime", &IKControl::RestTime)
      .field("ClassNum", &IKControl::ClassNum)
      .field("IKPoints", &IKControl::IKPoints)
      .field("player", &IKControl::player);
}
