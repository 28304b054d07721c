#pragma once
#include "app/Runner.h"

// True when a window can be opened (an X11 or Wayland display, or SDL told to use a driver).
bool displayAvailable();
// Runs the game in a window with real time. Returns the process exit code.
int runDesktop(const RunOptions& options);
