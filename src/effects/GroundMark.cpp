#include "effects/GroundMark.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/world/Physics.h"

void GroundMark::onLateFrame() {
  const engine::SceneObject* owner = object().parent();
  if (!owner) {
    if (!loggedNoParent_) engine::logWarning("GroundMark on " + object().path() + ": no parent to lie under");
    loggedNoParent_ = true;
    return;
  }
  // From a little above the parent: a character's origin is at its feet, which rest a hair
  // inside the ground, where a ray would start past the surface it should find.
  const engine::Vec3 from = owner->position() + engine::Vec3(0, kRise, 0);
  const auto hit = engine::Physics::raycast(engine(), from, engine::Vec3(0, -1, 0), reach + kRise, groundLayers.bits);
  if (auto* r = object().getComponent<engine::MeshRenderer>()) r->setEnabled(hit.has_value());
  if (!hit) return;
  object().setPosition(hit->point + engine::Vec3(0, lift, 0));
  const engine::Vec3 f = owner->forward();
  const float yaw = (std::abs(f.x) + std::abs(f.z) > 1e-5f) ? std::atan2(f.x, f.z) : 0.0f;
  object().setRotation(glm::angleAxis(yaw, engine::Vec3(0, 1, 0)));
}
