#include "app/Desktop.h"

#include <cstdio>
#include <cstdlib>

bool displayAvailable() {
  const char* d = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (d && *d) || (w && *w);
}

int runDesktop(const RunOptions& options) {
  // The window and renderer are not built yet: play the headless demo instead.
  std::fprintf(stderr, "pawruins: the desktop window is not available yet; running headless\n");
  RunOptions o = options;
  o.headless = true;
  if (!o.runFor && o.replayFile.empty()) o.trace = true;
  return runHeadless(o);
}
