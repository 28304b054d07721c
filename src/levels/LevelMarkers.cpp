/*
 * Switches a checkpoint marker or the fall-detection volume off when the cat enters, ignoring
 * other colliders.
 */
#include "levels/LevelMarkers.h"

#include "base/SceneGuards.h"

void CheckpointDetection::onTriggerEnter(engine::Collider& other) {
  if (!base::isCat(other)) return;
  base::stopEffect(particle, "CheckpointDetection", "particle");
  object().setActive(false);
}

void FallDetectionHandler::onTriggerEnter(engine::Collider& other) {
  if (!base::isCat(other)) return;
  // Only the referenced volume goes off; this trigger itself stays active.
  base::off(FallDetectionTrigger, "FallDetectionHandler", "FallDetectionTrigger");
}
