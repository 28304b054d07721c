#include "levels/LevelMarkers.h"

#include "levels/SceneSwitches.h"

void CheckpointDetection::onTriggerEnter(engine::Collider& other) {
  if (!levels::isCat(other)) return;
  levels::stopEffect(particle, "CheckpointDetection", "particle");
  object().setActive(false);
}

void FallDetectionHandler::onTriggerEnter(engine::Collider& other) {
  if (!levels::isCat(other)) return;
  levels::off(FallDetectionTrigger, "FallDetectionHandler", "FallDetectionTrigger");
}
