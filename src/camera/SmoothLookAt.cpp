/*
 * Turns by a share of the remaining angle that grows with frame time: a 0.02 s frame gives 0.2, so
 * the turn slows as it nears.
 */
#include "camera/SmoothLookAt.h"

#include "platform/core/Engine.h"

void SmoothLookAt::onFrame() {
  if (!target) return;
  const engine::Quat wanted = engine::lookRotation(target->position() - object().position());
  object().setRotation(engine::nlerp(object().rotation(), wanted, engine().time().deltaTime() * 10));
}

void SmoothLookAt::describe(engine::TypeInfo<SmoothLookAt>& t) {
  t.field("Distance", &SmoothLookAt::Distance).field("target", &SmoothLookAt::target).field("timeAIattack", &SmoothLookAt::timeAIattack);
}
