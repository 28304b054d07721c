#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Engine;

struct WindowOptions {
  std::string title = "Paw Ruins";
  int width = 1280;
  int height = 720;
  bool vsync = true;
  bool fullscreen = false;
  bool gles = false;  // an OpenGL ES 3.0 context, the phones' API, instead of desktop 3.3 core
};

// What one round of window events asked the game for.
struct WindowEvents {
  bool quit = false;
  bool focusLost = false;   // the window went to the back: pause
  bool background = false;  // the app went to the background (phones): pause and save
  bool terminating = false; // the system is ending the app: save and stop
  bool lowMemory = false;   // the system is short of memory: save while it still can
};

// A drawn frame read back from the GPU: RGBA rows, top row first.
struct FramePixels {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
  // Colours that appear at least `minPixels` times (a blank frame has one).
  int distinctColours(int minPixels = 1) const;
};

// Writes the pixels as a PNG file. False with the reason when it cannot.
bool writePng(const FramePixels& pixels, const std::filesystem::path& file, std::string& error);

struct RenderStats {
  int drawCalls = 0;
  int instances = 0;
  int lines = 0;
  int particles = 0;
  double drawMs = 0;  // the last frame's drawing, to the GPU's finish when measuring
  double worldMs = 0;  // of which the world (the rest is the widgets)
  long long framesDrawn = 0;  // since the window opened
};

// The game's window: SDL2 with an OpenGL 3.3 core or ES 3.0 context (libepoxy), the world renderer, the
// widgets drawn through Dear ImGui, the input devices and screenshots. Attach it to an engine
// and it draws in the render step of each engine frame.
class DesktopRuntime {
 public:
  // Null, with the reason, when no window or GL context can be made.
  static std::unique_ptr<DesktopRuntime> open(const WindowOptions& options, std::string& error);
  ~DesktopRuntime();
  DesktopRuntime(const DesktopRuntime&) = delete;
  DesktopRuntime& operator=(const DesktopRuntime&) = delete;

  // Draw this engine's frames and feed it the input devices. One engine at a time; attaching
  // another replaces the first (which must then not run frames any more).
  void attach(Engine& engine);
  // Reads the window's events into the attached engine's input (call before Engine::frame).
  WindowEvents pollEvents(float realDelta);
  // Told of each input the devices gave the game, as the replay action that does the same.
  void setInputObserver(std::function<void(const std::string& action, const std::vector<std::string>& args)> observer);
  // Frames drawn by Engine::frame are skipped while this is off (fast-forward to a screenshot).
  void setDrawing(bool on);
  // Shows the drawn frame; sleeps to keep to the engine's target frame rate when vsync does not.
  void present();
  // Waits until the GPU has finished what it was given (for honest frame times).
  void finishGpu();
  // While on, each frame's drawing waits for the GPU, so RenderStats::drawMs is its real cost.
  void setMeasuring(bool on);
  // The frame drawn last, before present().
  FramePixels readPixels() const;
  bool writePng(const std::filesystem::path& file, std::string& error) const;
  // The OpenGL errors raised since the last call, as hex codes ("" when there were none): a
  // call the context does not have (a desktop-only one on ES) shows here.
  std::string takeGlErrors();

  RenderStats stats() const;
  std::string glRenderer() const;
  Vec2 drawableSize() const;
  void toggleFullscreen();
  // True from the app's going to the background until it is back: nothing is drawn or shown
  // then (a phone takes the GL surface away).
  bool inBackground() const;
  // True when each swap waits for the screen; otherwise present() paces the frames itself.
  bool swapWaitsForScreen() const;

  struct Impl;

 private:
  explicit DesktopRuntime(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
