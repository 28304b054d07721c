#pragma once
#include <functional>
#include <string>

namespace engine {

// One line per event, `[t=SECONDS] KIND details`, SECONDS being unscaled time since start.
class Trace {
 public:
  void setEnabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_ || static_cast<bool>(capture_); }
  void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
  // Tests capture lines instead of printing them.
  void setCapture(std::function<void(const std::string&)> capture) { capture_ = std::move(capture); }
  // True when the line was printed (not only captured).
  bool emit(const std::string& kind, const std::string& details);

 private:
  bool enabled_ = false;
  std::function<double()> clock_;
  std::function<void(const std::string&)> capture_;
};

}  // namespace engine
