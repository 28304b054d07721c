/*
 * Casts one ray per physics step and tints the crosshair image by the hit's layer or tag; either
 * match alone is enough for red.
 */
#include "characters/RayCast.h"

#include "base/SceneGuards.h"
#include "platform/world/Physics.h"

void RayCast::onPhysicsStep() {
  const auto hit = engine::Physics::raycast(engine(), object().position(), object().forward(), Range);
  if (!hit) return;
  auto* image = CrossHair.get();
  if (!image) return base::logMissingOnce(loggedNoCrossHair_, "RayCast", "CrossHair", "colouring");
  const bool drone = hit->layer == kDroneLayer || hit->tag == "Drone";
  image->color = drone ? engine::Color(1, 0, 0, 1) : engine::Color(1, 1, 1, 1);
}
