#include "levels/ObjectHandlingL8.h"

#include "levels/SceneSwitches.h"

void ObjectHandlingL8::onStart() {
  instance = this;
  levels::setObjective("Cross The Lasers Safely To Reach Your Destination", "ObjectHandlingL8");
  levels::barAndMeow("ObjectHandlingL8");
}
