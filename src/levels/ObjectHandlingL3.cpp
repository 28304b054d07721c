/*
 * Publishes the handler through instance, writes the objective, then calls the shared barAndMeow.
 */
#include "levels/ObjectHandlingL3.h"

#include "levels/LevelTexts.h"
#include "levels/SceneSwitches.h"

void ObjectHandlingL3::onStart() {
  instance = this;
  levels::writeObjective(*this, "ObjectHandlingL3");
  levels::barAndMeow("ObjectHandlingL3");
}
