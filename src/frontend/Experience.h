#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"

// A one-time notice panel: shown on the first start of its scene in an installation, with its
// own consent flag; the answers only close it.
class Experience : public engine::Behaviour {
 public:
  // Shown during this run of the application; never saved.
  static inline bool IsOnce = false;

  engine::Ref<engine::SceneObject> panel;

  void onStart() override;
  void I_Agree();
  void Not_Agree();
  void LearnHow();

  static void describe(engine::TypeInfo<Experience>& t);
};
