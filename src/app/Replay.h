#pragma once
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

class Replay {
 public:
  // False with a message naming the file and line of the first bad line.
  bool parse(const std::string& text, const std::string& fileName, std::string& error);
  bool load(const std::string& path, std::string& error);
  const std::vector<ReplayAction>& actions() const { return actions_; }
  double lastTime() const { return actions_.empty() ? 0 : actions_.back().time; }
  // Applies every action due at `realTime` (in order), returning the number applied.
  int applyDue(engine::Engine& engine, double realTime, const ReplayHandlers& handlers);

 private:
  void apply(engine::Engine& engine, const ReplayAction& a, const ReplayHandlers& handlers);
  std::vector<ReplayAction> actions_;
  std::vector<std::string> releaseNextFrame_;
  std::size_t next_ = 0;
  std::string file_;
};
