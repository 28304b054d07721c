/*
 * Publishes the handler through instance, writes the objective, then calls the shared barAndMeow.
 */
#include "levels/ObjectHandlingL8.h"

#include "levels/LevelTexts.h"
#include "levels/SceneSwitches.h"

void ObjectHandlingL8::onStart() {
  instance = this;
  levels::writeObjective(*this, "ObjectHandlingL8");
  levels::barAndMeow("ObjectHandlingL8");
}
