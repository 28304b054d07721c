#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"

// Opens and closes a front-end panel from a control (the store panel from the menu, a reward
// panel's OK), for panels whose controller has no operation of its own for it.
class PanelToggle : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> Target;

  void Show();
  void Hide();
  static void describe(engine::TypeInfo<PanelToggle>& t);
};
