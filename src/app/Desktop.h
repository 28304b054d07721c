#pragma once
#include <string>

#include "app/Runner.h"

namespace engine {
struct FramePixels;
}

// What the window run does besides playing: a screenshot after some seconds, or a rendering
// benchmark of one scene or level.
struct DesktopExtras {
  std::string screenshotFile;  // write a PNG of the frame at `after` seconds, then quit
  double after = 2.0;          // seconds of game running before the screenshot
  std::string benchTarget;     // a scene name, or a level number played in the gameplay scene
  bool gles = false;           // draw on an OpenGL ES 3.0 context (the phones' API)
};

// How renderSceneImage draws.
struct CaptureOptions {
  bool drawEveryFrame = false;  // else only the last frames are drawn (the game runs ahead)
  bool gles = false;            // an OpenGL ES 3.0 context instead of the desktop one
};

// True when a window can be opened (an X11 or Wayland display, or SDL told to use a driver).
bool displayAvailable();
// Runs the game in a window with real time. Returns the process exit code.
int runDesktop(const RunOptions& options, const DesktopExtras& extras = {});
// Runs `options.scene` for `after` seconds of game time (fixed steps of 1/fps), draws the last
// frames and reads the image back. Uses SDL's offscreen driver when there is no display.
// False with the reason when no window, GL context or scene can be had.
bool renderSceneImage(const RunOptions& options, double after, engine::FramePixels& out, std::string& error,
                      const CaptureOptions& capture = {});
