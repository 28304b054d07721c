#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"

// A one-time notice panel: shown on the first start of its scene in an installation, with its
// own consent flag; the answers only close it.
class Experience : public engine::Behaviour {
 public:
  // "IsOnce": shown during this run of the application; never saved. Kept as a marker object
  // that survives scene loads, so it lives exactly as long as the run's engine.
  static bool IsOnce(engine::Engine& e);

  engine::Ref<engine::SceneObject> panel;

  void onStart() override;
  void I_Agree();
  void Not_Agree();
  void LearnHow();

  static void describe(engine::TypeInfo<Experience>& t);
};
