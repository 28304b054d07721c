/*
 * Adds the level components to the engine's type registry, each under a string equal to its class
 * name. The string is plain text, so renaming a class does not change it and the two have to be
 * kept in step. A handler such as ObjectHandlingL2 also names its fields as strings, in its static
 * describe.
 */
#include "levels/LevelTypes.h"

#include "levels/CatMeowSound.h"
#include "levels/ClosingCutsceneTriggers.h"
#include "levels/CompletionVolumes.h"
#include "levels/CutSceneTrigger.h"
#include "levels/EndingCutScenesScript.h"
#include "levels/GuideFollowing.h"
#include "levels/LevelHandler.h"
#include "levels/LevelHandler11.h"
#include "levels/LevelMarkers.h"
#include "levels/LevelTexts.h"
#include "levels/ObjectHandlingL1.h"
#include "levels/ObjectHandlingL10.h"
#include "levels/ObjectHandlingL2.h"
#include "levels/ObjectHandlingL3.h"
#include "levels/ObjectHandlingL4.h"
#include "levels/ObjectHandlingL5.h"
#include "levels/ObjectHandlingL6.h"
#include "levels/ObjectHandlingL7.h"
#include "levels/ObjectHandlingL8.h"
#include "levels/ObjectHandlingL9.h"
#include "levels/RatAIController.h"
#include "levels/RatsStartChasingTRigger.h"

void registerLevelTypes(engine::TypeRegistry& registry) {
  registry.add<LevelHandler>("LevelHandler");
  // Sits on the same object as a handler; writeObjective and writeCutsceneLine look it up there by
  // type.
  registry.add<LevelTexts>("LevelTexts");
  registry.add<ObjectHandlingL1>("ObjectHandlingL1");
  registry.add<ObjectHandlingL2>("ObjectHandlingL2");
  registry.add<ObjectHandlingL3>("ObjectHandlingL3");
  registry.add<ObjectHandlingL4>("ObjectHandlingL4");
  registry.add<ObjectHandlingL5>("ObjectHandlingL5");
  registry.add<ObjectHandlingL6>("ObjectHandlingL6");
  registry.add<ObjectHandlingL7>("ObjectHandlingL7");
  registry.add<ObjectHandlingL8>("ObjectHandlingL8");
  registry.add<ObjectHandlingL9>("ObjectHandlingL9");
  registry.add<ObjectHandlingL10>("ObjectHandlingL10");
  // Named on another pattern than the ten handlers above, so a search for ObjectHandling does not
  // find it.
  registry.add<LevelHandler11>("LevelHandler11");
  registry.add<CatMeowSound>("CatMeowSound");
  // The capital R is part of the name, here and in RatsStartChasingTRigger.
  registry.add<WaterTRigger>("WaterTRigger");
  registry.add<FoodTrigger>("FoodTrigger");
  registry.add<FinishPointL4>("FinishPointL4");
  registry.add<FinishPointL5>("FinishPointL5");
  registry.add<FinishPointL6>("FinishPointL6");
  registry.add<FinishPointL7>("FinishPointL7");
  registry.add<FinishPointL8>("FinishPointL8");
  registry.add<WaterTriggerL9>("WaterTriggerL9");
  registry.add<FoodTriggerL9>("FoodTriggerL9");
  registry.add<FinishPointL10>("FinishPointL10");
  registry.add<Level1Ends>("Level1Ends");
  registry.add<ReachingPoint>("ReachingPoint");
  registry.add<CheckpointDetection>("CheckpointDetection");
  registry.add<CheckTriggers>("CheckTriggers");
  registry.add<FallDetectionHandler>("FallDetectionHandler");
  registry.add<CutSceneTrigger>("CutSceneTrigger");
  registry.add<EndingCutScenesScript>("EndingCutScenesScript");
  // Reads RatsStartChasingTRigger::instance each frame to choose its goal; with no instance it
  // makes for InitialPos.
  registry.add<RatAIController>("RatAIController");
  // Shares the walkTo helper with RatAIController but has InitialPos as its one goal.
  registry.add<MMRatAI>("MMRatAI");
  registry.add<RatsStartChasingTRigger>("RatsStartChasingTRigger");
  registry.add<FocusOnRatsTrigger>("FocusOnRatsTrigger");
  registry.add<IsCatFollowing>("IsCatFollowing");
  registry.add<StartFollowingGuiderL6>("StartFollowingGuiderL6");
}
