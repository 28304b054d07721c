/*
 * Starts, resumes and frees timed sequences. A started sequence runs at once to its first wait,
 * which wake files in a heap or in the next-frame list; resumeDue later takes the due entries out
 * and resumes them one by one. An entry holds a bare handle and a root id, so it counts as live
 * only while that id is still in roots_.
 */
#include "platform/core/SequenceScheduler.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Log.h"

namespace engine {

void Sequence::promise_type::unhandled_exception() noexcept {
  // No exception crosses a frame: a failing sequence ends, and the log says so.
  try {
    throw;
  } catch (const std::exception& e) {
    logError(std::string("timed sequence ended by an exception: ") + e.what());
  } catch (...) {
    logError("timed sequence ended by an unknown exception");
  }
}

void scheduleWake(SequenceScheduler* s, std::uint64_t root, WaitRequest w, std::coroutine_handle<> h) {
  s->wake(root, w, h);
}

SequenceScheduler::~SequenceScheduler() {
  for (auto& [id, r] : roots_) r.handle.destroy();
  for (auto h : deferred_) h.destroy();
}

std::uint64_t SequenceScheduler::start(Behaviour* owner, Sequence s, double gameTime, double realTime) {
  if (s.done()) return 0;
  const std::uint64_t id = nextId_++;
  auto h = s.release();
  h.promise().scheduler = this;
  h.promise().root = id;
  roots_[id] = Root{h, owner};
  // A running sequence can start another one, so the outer clocks are put back afterwards;
  // otherwise the outer sequence's next wait would count from the inner start's times.
  const double savedGame = logicalGame_, savedReal = logicalReal_;
  logicalGame_ = gameTime;
  logicalReal_ = realTime;
  enter(id);
  h.resume();
  leave();
  logicalGame_ = savedGame;
  logicalReal_ = savedReal;
  finishIfDone(id);
  return roots_.count(id) ? id : 0;
}

void SequenceScheduler::wake(std::uint64_t root, WaitRequest w, std::coroutine_handle<> h) {
  // Breaks ties in the heaps: of two waits ending at the same time, the one asked for first
  // resumes first.
  const std::uint64_t order = order_++;
  switch (w.clock) {
    case Clock::Scaled: scaled_.push({logicalGame_ + std::max(0.0, w.seconds), order, root, h}); break;
    case Clock::Real: real_.push({logicalReal_ + std::max(0.0, w.seconds), order, root, h}); break;
    case Clock::NextFrame: nextFrame_.push_back({0, order, root, h}); break;
  }
}

void SequenceScheduler::stop(std::uint64_t id) {
  auto it = roots_.find(id);
  if (it == roots_.end()) return;
  // Destroying the root frame destroys the children it awaits; their wake entries are skipped.
  auto h = it->second.handle;
  roots_.erase(it);
  if (std::find(active_.begin(), active_.end(), id) != active_.end())
    deferred_.push_back(h);
  else
    h.destroy();
}

void SequenceScheduler::leave() {
  active_.pop_back();
  if (!active_.empty()) return;
  auto doomed = std::move(deferred_);
  deferred_.clear();
  for (auto h : doomed) h.destroy();
}

void SequenceScheduler::stopAll(const Behaviour* owner) {
  // The ids are collected first because stop erases from roots_, which must not happen while
  // looping over it.
  std::vector<std::uint64_t> ids;
  for (auto& [id, r] : roots_)
    if (r.owner == owner) ids.push_back(id);
  for (auto id : ids) stop(id);
}

void SequenceScheduler::finishIfDone(std::uint64_t id) {
  auto it = roots_.find(id);
  if (it != roots_.end() && it->second.handle.done()) {
    auto h = it->second.handle;
    // Erased before the frame is destroyed, so destructors of its locals that call back in find
    // the id already gone.
    roots_.erase(it);
    h.destroy();
  }
}

void SequenceScheduler::resumeOne(const Sleeper& s) {
  // This check must come before the handle is touched, as the frame of a stopped root may already
  // be freed.
  if (!roots_.count(s.root)) return;  // stopped while waiting
  enter(s.root);
  s.handle.resume();
  leave();
  finishIfDone(s.root);
}

void SequenceScheduler::resumeDue(double gameTime, double realTime) {
  // Waits issued while resuming, even zero ones, are due at the next frame at the earliest.
  std::vector<Sleeper> frame;
  frame.swap(nextFrame_);
  std::vector<Sleeper> dueScaled, dueReal;
  while (!scaled_.empty() && scaled_.top().wake <= gameTime) {
    dueScaled.push_back(scaled_.top());
    scaled_.pop();
  }
  while (!real_.empty() && real_.top().wake <= realTime) {
    dueReal.push_back(real_.top());
    real_.pop();
  }
  for (auto& s : frame) {
    logicalGame_ = gameTime;
    logicalReal_ = realTime;
    resumeOne(s);
  }
  // The clock is set to the time the wait ended, not the frame's: a wait over at 1.50 and resumed
  // at 1.516 that waits 0.5 more is due at 2.00.
  for (auto& s : dueScaled) {
    logicalGame_ = s.wake;
    logicalReal_ = realTime;
    resumeOne(s);
  }
  for (auto& s : dueReal) {
    logicalGame_ = gameTime;
    logicalReal_ = s.wake;
    resumeOne(s);
  }
  logicalGame_ = gameTime;
  logicalReal_ = realTime;
}

}  // namespace engine
