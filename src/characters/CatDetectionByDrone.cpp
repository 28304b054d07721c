#include "characters/CatDetectionByDrone.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "base/SceneGuards.h"
#include "characters/DroneAI.h"
#include "gameplay/ControllerCalls.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void CatDetectionByDrone::onTriggerEnter(engine::Collider& other) {
  if (!base::isCat(other)) return;
  Cat_In_Range = true;
  base::on(WarningLight, "CatDetectionByDrone", "WarningLight");
}

void CatDetectionByDrone::onTriggerExit(engine::Collider& other) {
  if (base::isCat(other)) catLeft();
}

void CatDetectionByDrone::catLeft() {
  Cat_In_Range = false;
  base::off(WarningLight, "CatDetectionByDrone", "WarningLight");
  time = kAllowedStay;
}

// A volume switched off with the cat inside hears no leave of its own; without this it would
// come back counting down for a cat that may be far away.
void CatDetectionByDrone::onDisable() {
  if (!object().activeInHierarchy() && Cat_In_Range) catLeft();
}

void CatDetectionByDrone::onFrame() {
  auto* drone = DroneAI::instance.get();
  if (!drone) base::logMissingOnce(loggedNoDrone_, "CatDetectionByDrone", "DroneAI.instance", "steering the drone");
  if (!Cat_In_Range) {
    if (drone) {
      if (auto* p = drone->randomPatrolPosition()) drone->targetPosition = p->position();
    }
    engine::logInfo("Back to default pos");
  } else if (!GameOver) {
    const float dt = engine().time().deltaTime();
    time -= dt;
    if (drone) {
      if (auto* cat = drone->CatPosition.get()) {
        // Chases at its patrol speed, never past the cat.
        const engine::Vec3 to = cat->position() - drone->object().position();
        const float d = glm::length(to);
        const float step = std::min(d, drone->Speed * dt);
        if (d > 0.00001f) drone->moveBody(to / d * step);
      }
    }
    engine::logInfo("Following Cat");
  }
  if (time <= 0.01f && !GameOver) {
    engine::logInfo("Game Over");
    base::off(WarningLight, "CatDetectionByDrone", "WarningLight");
    gameplay::levelFail("CatDetectionByDrone", "Seen by a drone!");
    GameOver = true;
  }
}
