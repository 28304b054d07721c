#pragma once
// Timed sequences: C++20 coroutines started on a behaviour. A sequence runs inside the call
// that starts it up to its first wait, then the engine resumes it in the frame phase.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class SequenceScheduler;

enum class Clock : std::uint8_t { Scaled, Real, NextFrame };

struct WaitRequest {
  Clock clock;
  double seconds;
};
// Scaled game time: stands still while the time scale is 0.
inline WaitRequest wait(double seconds) { return {Clock::Scaled, seconds}; }
// Real time: goes on while the game is paused.
inline WaitRequest waitReal(double seconds) { return {Clock::Real, seconds}; }
inline WaitRequest nextFrame() { return {Clock::NextFrame, 0}; }

class Sequence {
 public:
  struct promise_type {
    SequenceScheduler* scheduler = nullptr;
    std::uint64_t root = 0;  // id of the outermost sequence, for cancellation
    std::coroutine_handle<> continuation;
    bool startedInline = false;

    Sequence get_return_object() { return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct Final {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        // Finished inside the parent's await_suspend: return there without nesting a resume,
        // so long chains of children that end at once do not grow the stack (g++ 12 at -O0).
        if (p.startedInline) {
          p.startedInline = false;
          return std::noop_coroutine();
        }
        return p.continuation ? p.continuation : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    Final final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    auto await_transform(WaitRequest w) noexcept;
    auto await_transform(Sequence&& child) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : h_(h) {}
  Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  ~Sequence() { reset(); }
  bool done() const { return !h_ || h_.done(); }
  Handle handle() const { return h_; }
  Handle release() { return std::exchange(h_, {}); }

 private:
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// Registers a suspended coroutine with the scheduler for the given clock.
void scheduleWake(SequenceScheduler* s, std::uint64_t root, WaitRequest w, std::coroutine_handle<> h);

inline auto Sequence::promise_type::await_transform(WaitRequest w) noexcept {
  struct Awaiter {
    SequenceScheduler* s;
    std::uint64_t root;
    WaitRequest w;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { scheduleWake(s, root, w, h); }
    void await_resume() const noexcept {}
  };
  return Awaiter{scheduler, root, w};
}

inline auto Sequence::promise_type::await_transform(Sequence&& child) noexcept {
  struct Awaiter {
    Sequence child;
    SequenceScheduler* s;
    std::uint64_t root;
    bool await_ready() const noexcept { return child.done(); }
    bool await_suspend(std::coroutine_handle<> parent) {
      auto& p = child.handle().promise();
      p.scheduler = s;
      p.root = root;
      p.continuation = parent;
      p.startedInline = true;
      child.handle().resume();
      if (child.done()) return false;
      p.startedInline = false;
      return true;
    }
    void await_resume() noexcept {}
  };
  return Awaiter{std::move(child), scheduler, root};
}

}  // namespace engine
