#include "platform/core/FrameProfile.h"

namespace engine {

const char* shareName(Share share) {
  static const char* const kNames[kShareCount] = {"physics",   "behaviours", "navigation", "animation",
                                                  "audio",     "rendering",  "widgets",    "other"};
  return kNames[int(share)];
}

void FrameProfile::charge() {
  const Clock::time_point now = Clock::now();
  if (depth_ > 0) seconds_[int(current_)] += std::chrono::duration<double>(now - mark_).count();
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
