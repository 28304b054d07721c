#include "app/ReplayHandlers.h"

void installReplayHandlers(ReplayHandlers& handlers) {
  (void)handlers;  // engine parts with replay actions add theirs here
}
