#include "levels/ObjectHandlingL9.h"

#include "levels/LevelTexts.h"
#include "levels/SceneSwitches.h"

// The opening cutscene is already playing (the scene starts it); its end hands control over.
void ObjectHandlingL9::onStart() {
  instance = this;
  levels::writeObjective(*this, "ObjectHandlingL9");
  levels::barAndMeow("ObjectHandlingL9");
}
