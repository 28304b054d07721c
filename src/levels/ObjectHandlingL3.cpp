#include "levels/ObjectHandlingL3.h"

#include "gameplay/ControllerCalls.h"
#include "levels/SceneSwitches.h"

void ObjectHandlingL3::onStart() {
  instance = this;
  gameplay::setObjective("You're Hungry, Find Something To Eat!", "ObjectHandlingL3");
  levels::barAndMeow("ObjectHandlingL3");
}
