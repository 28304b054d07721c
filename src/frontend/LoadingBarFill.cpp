/*
 * Adds each frame's share of Duration to a progress value, copies it to the bar images and fires
 * one set of bindings at the start and another on completion.
 */
#include "frontend/LoadingBarFill.h"

#include <algorithm>

#include "platform/core/Engine.h"

void LoadingBarFill::describe(engine::TypeInfo<LoadingBarFill>& t) {
  t.field("Bars", &LoadingBarFill::Bars)
      .field("Duration", &LoadingBarFill::Duration)
      .field("OnBegin", &LoadingBarFill::OnBegin)
      .field("OnFull", &LoadingBarFill::OnFull);
}

void LoadingBarFill::onStart() {
  const auto bindings = OnBegin;  // a handler may change the scene
  for (auto& b : bindings) b.invoke();
}

void LoadingBarFill::onFrame() {
  if (full_) return;
  const float dt = engine().time().deltaTime();
  // With Duration 3, a frame of 0.3 seconds adds 0.1. A zero or negative Duration fills the bar on
  // the first frame and avoids the division.
  progress_ = Duration > 0 ? std::min(1.0f, progress_ + dt / Duration) : 1.0f;
  for (auto& img : Bars)
    if (auto* i = img.get()) i->fillAmount = progress_;
  if (progress_ < 1) return;
  // Set before the handlers run and not reset, so OnFull fires once.
  full_ = true;
  const auto bindings = OnFull;
  for (auto& b : bindings) b.invoke();
}
