#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"

// An overlay shown for 10 seconds the first time its scene is played; its saved key becomes 1
// only once the 10 seconds have passed, so leaving earlier shows it again next time.
class OneTimeOverlay : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> Tutorial;

  void onStart() override;

 protected:
  virtual const char* key() const = 0;
  virtual const char* who() const = 0;

 private:
  engine::Sequence showForAWhile();
};

// The first tutorial overlay ("CarTutorial").
class CarTutorial : public OneTimeOverlay {
 public:
  static void describe(engine::TypeInfo<CarTutorial>& t) { t.field("Tutorial", &CarTutorial::Tutorial); }

 protected:
  const char* key() const override;
  const char* who() const override { return "CarTutorial"; }
};

// The robot tutorial overlay ("RoboTutorial").
class RobotTutorial : public OneTimeOverlay {
 public:
  static void describe(engine::TypeInfo<RobotTutorial>& t) { t.field("Tutorial", &RobotTutorial::Tutorial); }

 protected:
  const char* key() const override;
  const char* who() const override { return "RobotTutorial"; }
};
