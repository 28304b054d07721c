/*
 * Flies a drone by think intervals: when one runs out, a new target, interval and state are drawn,
 * and in between the direction is smoothed and the body moved. A collision replaces the target at
 * once. The detection volume works on the same drone through `instance`, writing targetPosition or
 * calling moveBody.
 */
#include "characters/DroneAI.h"

#include "base/SceneGuards.h"
#include "characters/DroneSteering.h"
#include "platform/core/Engine.h"

void DroneAI::onStart() {
  instance = this;
  characterController = object().getComponent<engine::CharacterBody>();
}

engine::SceneObject* DroneAI::randomPatrolPosition() {
  if (PatrolPositions.empty()) return nullptr;
  // The integer range excludes its upper bound, so the size itself is never an index; four entries
  // give 0 to 3.
  return PatrolPositions[std::size_t(engine().random().range(0, int(PatrolPositions.size())))].get();
}

void DroneAI::moveBody(const engine::Vec3& displacement) {
  if (auto* body = characterController.get())
    body->move(displacement);
  else
    base::logMissingOnce(loggedNoBody_, "DroneAI", "characterController (a CharacterBody on its object)", "flying");
}

void DroneAI::onFrame() {
  const float dt = engine().time().deltaTime();
  if (timethink <= 0) {
    if (auto* p = randomPatrolPosition()) targetPosition = p->position();
    drones::redraw(engine().random(), AiDelayMin, AiDelayMax, timethink, state);
  } else {
    timethink -= dt;
  }
  drones::steer(moveDirection, state, object().position(), targetPosition, Slip, dt);
  moveBody(moveDirection * Speed * dt);
}

void DroneAI::onCollisionBegin(engine::Collider&) {
  auto& r = engine().random();
  // Drawn in this order: x, its offset, y, its offset, z, its offset.
  const float x = r.range(minPositionX, maxPostionX) + float(r.range(2, 5));
  const float y = r.range(minPositionY, maxPostionY) + float(r.range(1, 4));
  const float z = r.range(minPositionZ, maxPositionZ) + float(r.range(2, 5));
  // With the default box, y is 30 to 100 plus 1, 2 or 3.
  targetPosition = {x, y, z};
  drones::redraw(r, AiDelayMin, AiDelayMax, timethink, state);
}
