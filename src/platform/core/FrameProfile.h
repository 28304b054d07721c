#pragma once
// Where the frames' time goes, by system. Off unless a benchmark switches it on; while off it
// costs one test per timed span.
#include <array>

namespace engine {

// A system's hooks count in its share, with the behaviours' callbacks it makes (trigger and
// collision notifications count as physics).
enum class Share { Physics, Behaviours, Navigation, Animation, Audio, Rendering, Widgets, Other };
inline constexpr int kShareCount = 8;

const char* shareName(Share share);

// Spans nest: time inside an inner span counts only in the inner one's share, so a behaviour
// that moves its character body pays the sweep to physics.
class FrameProfile {
 public:
  // Seconds on a monotonic clock; tests give a clock of their own so nothing depends on the machine's speed.
  using Clock = double (*)();
  static double steadySeconds();
  void setClock(Clock clock) { clock_ = clock; }

  void setOn(bool on) { on_ = on; }
  bool on() const { return on_; }
  void clear() { seconds_ = {}; }

  // Time measured inside a span of another share (the widgets drawn in the render step).
  void move(Share from, Share to, double seconds) {
    seconds_[int(from)] -= seconds;
    seconds_[int(to)] += seconds;
  }
  double seconds(Share share) const { return seconds_[int(share)]; }
  double total() const;

  template <class F>
  void time(Share share, F&& f) {
    if (!on_) {
      f();
      return;
    }
    const Share outer = enter(share);
    f();
    leave(outer);
  }

 private:
  // Charges the time since the last mark to the share running, then makes `share` run; returns
  // the share that ran before, for leave().
  Share enter(Share share);
  void leave(Share outer);
  void charge();

  bool on_ = false;
  int depth_ = 0;  // spans open
  Share current_ = Share::Other;
  Clock clock_ = &steadySeconds;
  double mark_ = 0;
  std::array<double, kShareCount> seconds_{};
};

}  // namespace engine
