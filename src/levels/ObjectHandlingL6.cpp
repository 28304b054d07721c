#include "levels/ObjectHandlingL6.h"

#include "levels/SceneSwitches.h"

void ObjectHandlingL6::onStart() {
  instance = this;
  levels::setObjective(" Find The Mysterious Robo Cat In Ruins", "ObjectHandlingL6");
  levels::setCutsceneInstruction(" Mysterious Robo Cat Knows This Place Pretty Much. It Will Show You a Way Out",
                                 "ObjectHandlingL6");
  levels::barAndMeow("ObjectHandlingL6");
}
