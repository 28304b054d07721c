#pragma once
#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// A stand-alone instruction button and bar: the same open-for-3-seconds rule as the
// controller's own, on its own pair of objects.
class InstructionBarHandling : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> animator;  // nothing drives it
  engine::Ref<engine::SceneObject> iButton;
  engine::Ref<engine::SceneObject> InstructionBar;
  static inline engine::Ref<InstructionBarHandling> instance;  // the last one created

  void onCreate() override;
  void i_Button_Pressed();
  void BarDeactivate();
  void EnableButton();
  void PlayButtonSound();

  static void describe(engine::TypeInfo<InstructionBarHandling>& t);
};
