/*
 * Three behaviours follow one path: onEnable starts Run, Run waits and schedules ApplyStatus by
 * name, and ApplyStatus passes its target or targets to the shared apply template.
 */
#include "effects/DelayedActivation.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {
// Active shows, DeActive hides; any other value does nothing.
template <class E>
void apply(E status, engine::SceneObject& target) {
  // A template because each behaviour has its own enum type; E only needs the enumerators Active
  // and DeActive. A stored value of 2 matches neither, so the object keeps its state.
  if (status == E::Active)
    target.setActive(true);
  else if (status == E::DeActive)
    target.setActive(false);
}
}  // namespace

void AutoActive::onEnable() { startSequence(Run()); }

engine::Sequence AutoActive::Run() {
  co_await engine::wait(Delay);
  // This text has to stay equal to the op name given in describe.
  invoke("ApplyStatus", 0);
}

// activeStatus and TargetObj are read here, after the wait, so changes made during the delay
// count.
void AutoActive::ApplyStatus() {
  if (auto* t = TargetObj.get())
    apply(activeStatus, *t);
  else
    engine::logWarning("AutoActive on " + object().path() + ": no TargetObj set");
}

void AutoActive::describe(engine::TypeInfo<AutoActive>& t) {
  t.field("activeStatus", &AutoActive::activeStatus)
      .field("TargetObj", &AutoActive::TargetObj)
      .field("Delay", &AutoActive::Delay)
      .op("ApplyStatus", &AutoActive::ApplyStatus);
}

void SetActiveStatus::onEnable() { startSequence(Run()); }

engine::Sequence SetActiveStatus::Run() {
  co_await engine::wait(Delay);
  invoke("ApplyStatus", 0);
}

// The target is its own object, so there is no reference to check.
void SetActiveStatus::ApplyStatus() { apply(activeStatus, object()); }

void SetActiveStatus::describe(engine::TypeInfo<SetActiveStatus>& t) {
  t.field("activeStatus", &SetActiveStatus::activeStatus)
      .field("Delay", &SetActiveStatus::Delay)
      .op("ApplyStatus", &SetActiveStatus::ApplyStatus);
}

void SetActiveStatusMultiObj::onEnable() { startSequence(Run()); }

engine::Sequence SetActiveStatusMultiObj::Run() {
  co_await engine::wait(Delay);
  invoke("ApplyStatus", 0);
}

// Empty entries are skipped without a warning, unlike in AutoActive, and the rest are still
// handled.
void SetActiveStatusMultiObj::ApplyStatus() {
  for (const auto& o : Obj)
    if (auto* t = o.get()) apply(activeStatus, *t);
}

void SetActiveStatusMultiObj::describe(engine::TypeInfo<SetActiveStatusMultiObj>& t) {
  t.field("activeStatus", &SetActiveStatusMultiObj::activeStatus)
      .field("Delay", &SetActiveStatusMultiObj::Delay)
      .field("Obj", &SetActiveStatusMultiObj::Obj)
      .op("ApplyStatus", &SetActiveStatusMultiObj::ApplyStatus);
}
