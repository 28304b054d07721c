#pragma once
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ReplayHandlers.h"

// A replay: timed actions, one a line, `SECONDS ACTION ARGS`, SECONDS being unscaled time since
// start. Blank lines and `#` comments are allowed.
struct ReplayAction {
  double time = 0;
  int line = 0;
  std::string action;
  std::vector<std::string> args;
};

// Checked whole when it is loaded, then read a line at a time as the actions fall due, so a
// replay of millions of lines costs no more memory than one of ten.
class Replay {
 public:
  static constexpr std::size_t kMaxLineBytes = 4096;
  static constexpr std::uintmax_t kMaxFileBytes = 256ull << 20;  // 256 MiB: about 20 million lines
  static constexpr double kMaxSeconds = 1e6;                    // about 11.5 days

  // False with a message naming the file and line of the first bad line.
  bool parse(const std::string& text, const std::string& fileName, std::string& error);
  bool load(const std::string& path, std::string& error);
  double lastTime() const { return lastTime_; }
  // Applies every action due at `realTime` (in order), returning the number applied.
  int applyDue(engine::Engine& engine, double realTime, const ReplayHandlers& handlers);
  // Drops the actions due by `realTime` unapplied (a resumed session already played them).
  void skipTo(double realTime);
  // Told of each action as it is applied, with the real time it fell due at (the session journal).
  void setObserver(std::function<void(double realTime, const ReplayAction&)> observer) { observer_ = std::move(observer); }

 private:
  bool check(std::istream& in, std::string& error);
  // The next action of the source, or nothing at its end (or if it changed since the check).
  std::optional<ReplayAction> readAction();
  void apply(engine::Engine& engine, const ReplayAction& a, const ReplayHandlers& handlers);

  std::unique_ptr<std::istream> source_;
  std::optional<ReplayAction> next_;
  int lineNumber_ = 0;
  double lastTime_ = 0;
  std::vector<std::string> releaseNextFrame_;
  std::string file_;
  std::function<void(double, const ReplayAction&)> observer_;
};
