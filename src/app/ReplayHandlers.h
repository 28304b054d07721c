#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

// Replay actions whose engine parts live outside the core (taps on buttons, warps, ads) are
// registered here by the runner; an action with no handler reports "not available yet".
// A handler returns an empty string on success, else what went wrong.
using ReplayHandler = std::function<std::string(engine::Engine&, const std::vector<std::string>& args)>;

struct ReplayHandlers {
  std::map<std::string, ReplayHandler> byAction;
};

// Fills in the handlers of every engine part that has one.
void installReplayHandlers(ReplayHandlers& handlers);
