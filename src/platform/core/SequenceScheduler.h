#pragma once
#include <cstdint>
#include <queue>
#include <unordered_map>
#include <vector>

#include "platform/core/Sequence.h"

namespace engine {

class Behaviour;

// Owns every running sequence and wakes them in the frame phase: scaled waits by game time,
// real waits by real time, in wake order. A wait counts from the moment its sequence woke,
// not from the frame clock, so repeated waits do not drift by a frame each.
class SequenceScheduler {
 public:
  ~SequenceScheduler();

  // Starts `s` on `owner` and runs it up to its first wait. Returns its id (0 if it already ended).
  std::uint64_t start(Behaviour* owner, Sequence s, double gameTime, double realTime);
  void stop(std::uint64_t id);
  void stopAll(const Behaviour* owner);
  bool running(std::uint64_t id) const { return roots_.count(id) != 0; }
  std::size_t runningCount() const { return roots_.size(); }

  // Resumes every sequence whose wait is over at these clocks.
  void resumeDue(double gameTime, double realTime);

  void wake(std::uint64_t root, WaitRequest w, std::coroutine_handle<> h);

 private:
  struct Sleeper {
    double wake;
    std::uint64_t order;
    std::uint64_t root;
    std::coroutine_handle<> handle;
    bool operator>(const Sleeper& o) const { return wake != o.wake ? wake > o.wake : order > o.order; }
  };
  using Heap = std::priority_queue<Sleeper, std::vector<Sleeper>, std::greater<Sleeper>>;
  struct Root {
    Sequence::Handle handle;
    Behaviour* owner;
  };
  void resumeOne(const Sleeper& s);
  void finishIfDone(std::uint64_t id);

  // Sequences resumed right now (innermost last). Stopping one of them - a sequence that hides
  // or destroys its own object - must not free the frame that is running: it is freed once the
  // outermost resume returns.
  std::vector<std::uint64_t> active_;
  std::vector<Sequence::Handle> deferred_;
  void enter(std::uint64_t id) { active_.push_back(id); }
  void leave();

  Heap scaled_, real_;
  std::vector<Sleeper> nextFrame_;
  std::unordered_map<std::uint64_t, Root> roots_;
  std::uint64_t nextId_ = 1, order_ = 0;
  double logicalGame_ = 0, logicalReal_ = 0;
};

}  // namespace engine
