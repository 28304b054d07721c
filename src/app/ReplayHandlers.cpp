#include "app/ReplayHandlers.h"

#include "platform/ui/UiSystem.h"

void installReplayHandlers(ReplayHandlers& handlers) {
  handlers.byAction["click"] = [](engine::Engine& e, const std::vector<std::string>& args) {
    return engine::UiHits::tap(e, args.at(0));
  };
}
