/*
 * Adds five behaviour types to the caller's registry under fixed names. OneTimeOverlay is
 * abstract, so only its two subclasses are added.
 */
#include "tutorials/TutorialTypes.h"

#include "platform/core/Reflection.h"
#include "tutorials/Demo.h"
#include "tutorials/DemoController.h"
#include "tutorials/StartOfTheGame.h"
#include "tutorials/TutorialOverlays.h"

void registerTutorialTypes(engine::TypeRegistry& registry) {
  registry.add<StartOfTheGame>("StartOfTheGame");
  registry.add<Demo>("Demo");
  registry.add<DemoController>("DemoController");
  registry.add<CarTutorial>("CarTutorial");
  registry.add<RobotTutorial>("RobotTutorial");
}
