#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"

// Shows the demo content until the demo was finished, then the actual game content.
class StartOfTheGame : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> ActualGame;
  engine::Ref<engine::SceneObject> DemoGame;

  void onStart() override;
  static void describe(engine::TypeInfo<StartOfTheGame>& t);
};
