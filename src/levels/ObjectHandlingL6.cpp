/*
 * Publishes the handler, then writes both texts before calling barAndMeow; it plays no cutscene
 * itself.
 */
#include "levels/ObjectHandlingL6.h"

#include "levels/LevelTexts.h"
#include "levels/SceneSwitches.h"

void ObjectHandlingL6::onStart() {
  instance = this;
  levels::writeObjective(*this, "ObjectHandlingL6");
  levels::writeCutsceneLine(*this, "ObjectHandlingL6");
  levels::barAndMeow("ObjectHandlingL6");
}
