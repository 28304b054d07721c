#include "levels/ObjectHandlingL9.h"

#include "gameplay/ControllerCalls.h"
#include "levels/SceneSwitches.h"

// The opening cutscene is already playing (the scene starts it); its end hands control over.
void ObjectHandlingL9::onStart() {
  instance = this;
  gameplay::setObjective(" Find Water", "ObjectHandlingL9");
  levels::barAndMeow("ObjectHandlingL9");
}
