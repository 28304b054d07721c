/*
 * Passes a behaviour's requests on to the engine, whose sequences and scheduled calls are tied to
 * this behaviour, so they can be cancelled together.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

// The flag changes before the engine is told, so enabled() already gives the new value then;
// setting the same value again tells nobody.
void Behaviour::setEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  engine().behaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && object().activeInHierarchy() && !object().destroyed(); }

// Returns 0 when nothing was started. The enabled flag is not asked, so a disabled behaviour on an
// active object can still start one.
std::uint64_t Behaviour::startSequence(Sequence s) {
  if (!object().activeInHierarchy() || object().destroyed()) {
    logWarning("timed sequence not started on " + object().path() + ": the object is inactive");
    return 0;
  }
  auto& t = engine().time();
  return engine().sequences().start(this, std::move(s), t.gameTime(), t.realTime());
}

void Behaviour::stopSequence(std::uint64_t id) { engine().sequences().stop(id); }

void Behaviour::stopAllSequences() { engine().sequences().stopAll(this); }

void Behaviour::invoke(const std::string& op, double delay) { engine().schedule(this, op, delay, 0, false); }

void Behaviour::invokeRepeating(const std::string& op, double first, double interval) {
  engine().schedule(this, op, first, interval, true);
}

void Behaviour::cancelInvokes() { engine().cancelSchedules(this); }

bool Behaviour::isInvoking() const { return engine().hasSchedules(this); }

}  // namespace engine
