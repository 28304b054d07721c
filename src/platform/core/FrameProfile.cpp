/*
 * Splits elapsed time among shares by charging the gap since the last mark to the running share at
 * each switch, so a nested span is not counted twice.
 */
#include "platform/core/FrameProfile.h"

#include <chrono>

namespace engine {

const char* shareName(Share share) {
  static const char* const kNames[kShareCount] = {"physics",   "behaviours", "navigation", "animation",
                                                  "audio",     "rendering",  "widgets",    "other"};
  return kNames[int(share)];
}

double FrameProfile::steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void FrameProfile::charge() {
  const double now = clock_();
  // With no span open the gap is charged to nobody; only the mark moves on.
  if (depth_ > 0) seconds_[int(current_)] += now - mark_;
  mark_ = now;
}

Share FrameProfile::enter(Share share) {
  charge();
  const Share outer = current_;
  ++depth_;
  current_ = share;
  return outer;
}

void FrameProfile::leave(Share outer) {
  charge();
  --depth_;
  current_ = outer;
}

double FrameProfile::total() const {
  double sum = 0;
  for (double s : seconds_) sum += s;
  return sum;
}

}  // namespace engine
