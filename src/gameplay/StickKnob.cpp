/*
 * Stores the knob's rest position once in onStart, then places the knob each frame at that
 * position plus the stick times Range.
 */
#include "gameplay/StickKnob.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void StickKnob::describe(engine::TypeInfo<StickKnob>& t) {
  t.field("Knob", &StickKnob::Knob).field("Range", &StickKnob::Range);
}

void StickKnob::onStart() {
  if (auto* k = Knob.get())
    rest_ = k->anchoredPosition;
  else
    engine::logWarning("StickKnob on \"" + object().path() + "\": no Knob image; the stick will not move");
}

void StickKnob::onFrame() {
  auto* k = Knob.get();
  if (!k) return;
  engine::Vec2 s = engine().input().stick();
  // Keys give (1, 1) on a diagonal: the knob stays on the ring.
  if (const float len = glm::length(s); len > 1) s /= len;
  // Measured from rest_, so nothing adds up over frames; a diagonal (1, 1) ends about 64 pixels
  // out on each axis.
  k->anchoredPosition = rest_ + s * Range;
}
