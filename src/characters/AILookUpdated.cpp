#include "characters/AILookUpdated.h"

#include <glm/geometric.hpp>

#include "platform/core/Engine.h"

namespace {

// Nearest object per tag, strictly nearer than `limit`; each tag starts again from `limit`, so
// a later tag's match replaces an earlier one.
engine::SceneObject* pickTarget(engine::Engine& e, const engine::SceneObject& self, const std::vector<std::string>& tags,
                                float limit) {
  engine::SceneObject* picked = nullptr;
  for (const auto& tag : tags) {
    const auto found = e.findObjectsWithTag(tag);
    if (found.empty()) continue;
    float best = limit;
    for (auto* o : found) {
      const float d = glm::distance(self.position(), o->position());
      if (d < best) {
        picked = o;
        best = d;
      }
    }
  }
  return picked;
}

void turnTowards(engine::SceneObject& self, const engine::SceneObject& target, float t) {
  const engine::Vec3 to = target.position() - self.position();
  if (glm::dot(to, to) <= 1e-12f) return;  // on top of it: no heading to take
  self.setRotation(engine::nlerp(self.rotation(), engine::lookRotation(to, engine::Vec3(0, 1, 0)), t));
}

}  // namespace

void AILookUpdated::FindNewTarget() {
  if (auto* o = pickTarget(engine(), object(), TargetTag, Distance)) target = o;
}

void AILookUpdated::onFrame() {
  auto* t = target.get();
  if (!t) return FindNewTarget();
  turnTowards(object(), *t, engine::clamp01(engine().time().deltaTime() * 20));
}

void AILook::FindNewTarget() {
  if (auto* o = pickTarget(engine(), object(), TargetTag, 2147483648.0f)) {
    target = o;
    timeAIattack = float(engine().time().gameTime());
  }
}

void AILook::onPhysicsStep() {
  auto* t = target.get();
  if (!t) return FindNewTarget();
  turnTowards(object(), *t, engine::clamp01(engine().time().physicsStepTime() * 3));
}
