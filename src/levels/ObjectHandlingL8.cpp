#include "levels/ObjectHandlingL8.h"

#include "gameplay/ControllerCalls.h"
#include "levels/SceneSwitches.h"

void ObjectHandlingL8::onStart() {
  instance = this;
  gameplay::setObjective("Cross The Lasers Safely To Reach Your Destination", "ObjectHandlingL8");
  levels::barAndMeow("ObjectHandlingL8");
}
