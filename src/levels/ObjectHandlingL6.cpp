#include "levels/ObjectHandlingL6.h"

#include "gameplay/ControllerCalls.h"
#include "levels/SceneSwitches.h"

void ObjectHandlingL6::onStart() {
  instance = this;
  gameplay::setObjective(" Find The Mysterious Robo Cat In Ruins", "ObjectHandlingL6");
  gameplay::setCutsceneInstruction(" Mysterious Robo Cat Knows This Place Pretty Much. It Will Show You a Way Out",
                                 "ObjectHandlingL6");
  levels::barAndMeow("ObjectHandlingL6");
}
