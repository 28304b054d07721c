#include "app/Desktop.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include "app/Autoplay.h"
#include "app/Bench.h"
#include "app/Replay.h"
#include "app/ReplayHandlers.h"
#include "app/SessionJournal.h"
#include "app/SessionRecord.h"
#include "app/SessionResume.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/desktop/DesktopRuntime.h"
#include "platform/input/PointerRouter.h"

namespace {

// Frames drawn before a screenshot is read: ImGui hides auto-sized windows on their first.
constexpr int kFramesBeforeCapture = 3;

// Without a display, windows go to SDL's offscreen driver (EGL, no X server).
void useOffscreenWhenNoDisplay() {
  if (!displayAvailable()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

// The game pauses itself through its controller's Pause operation, found by type name as a
// replay's `call` finds it, so the window needs no game header. True when there was one to ask.
bool pauseGame(engine::Engine& e) {
  for (auto& r : e.roots()) {
    std::vector<engine::Behaviour*> all;
    r->getComponentsInChildren(all, false);
    for (auto* b : all) {
      if (b->typeName() != "gameManager" || b->object().destroyed()) continue;
      std::string err;
      if (!b->typeInfo()->call(*b, "Pause", {}, err)) engine::logWarning("window: cannot pause the game: " + err);
      return true;
    }
  }
  return false;
}

double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

int runBench(const RunOptions& options, const std::string& target, bool gles) {
  useOffscreenWhenNoDisplay();
  BenchRun run(options, target);
  std::string error;
  engine::WindowOptions wo;
  wo.vsync = false;
  wo.gles = gles;
  auto rt = engine::DesktopRuntime::open(wo, error);
  if (!rt) {
    std::fprintf(stderr, "pawruins: %s\n", error.c_str());
    return 1;
  }
  auto e = run.createEngine(error);
  if (!e) {
    std::fprintf(stderr, "pawruins: %s\n", error.c_str());
    return 1;
  }
  rt->attach(*e);
  if (!startFirstScene(*e, run.options(), error)) {
    std::fprintf(stderr, "pawruins: %s\n", error.c_str());
    return 2;
  }
  e->time().setTargetFrameRate(0);
  rt->setMeasuring(true);
  std::vector<double> frameMs, renderMs, drawMs, worldMs;
  const auto start = std::chrono::steady_clock::now();
  auto last = start;
  // One second to settle, then five measured.
  while (seconds(start, last) < 6.0) {
    rt->pollEvents(1.0f / 60.0f);
    const auto t0 = std::chrono::steady_clock::now();
    const bool measured = seconds(start, t0) >= 1.0;
    e->profile().setOn(measured);
    e->frame(1.0 / 60.0);
    e->profile().time(engine::Share::Rendering, [&] {
      rt->present();
      rt->finishGpu();
    });
    const auto t1 = std::chrono::steady_clock::now();
    if (measured) {
      frameMs.push_back(seconds(last, t1) * 1000);
      renderMs.push_back(seconds(t0, t1) * 1000);
      drawMs.push_back(rt->stats().drawMs);
      worldMs.push_back(rt->stats().worldMs);
    }
    last = t1;
  }
  if (frameMs.empty()) {
    std::fprintf(stderr, "pawruins: no frame finished in the measured five seconds\n");
    return 1;
  }
  std::sort(frameMs.begin(), frameMs.end());
  std::sort(renderMs.begin(), renderMs.end());
  std::sort(drawMs.begin(), drawMs.end());
  std::sort(worldMs.begin(), worldMs.end());
  const auto s = rt->stats();
  const auto size = rt->drawableSize();
  std::printf("bench-render %s: %zu frames at %dx%d on %s\n", target.c_str(), frameMs.size(), int(size.x), int(size.y), rt->glRenderer().c_str());
  std::printf("median frame %.2f ms (%.0f fps), 90th percentile %.2f ms, slowest %.2f ms; median engine frame + draw + swap %.2f ms, of which drawing %.2f ms (the world %.2f ms)\n",
              quantile(frameMs, 0.5), 1000.0 / quantile(frameMs, 0.5), quantile(frameMs, 0.9), frameMs.back(), quantile(renderMs, 0.5),
              quantile(drawMs, 0.5), quantile(worldMs, 0.5));
  std::printf("last frame: %d draw calls, %d instances, %d line segments, %d particles\n", s.drawCalls, s.instances, s.lines, s.particles);
  printShares(e->profile(), frameMs.size());
  e.reset();
  return 0;
}

}  // namespace

bool displayAvailable() {
  const char* d = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  const char* v = std::getenv("SDL_VIDEODRIVER");
  return (d && *d) || (w && *w) || (v && *v);
}

bool renderSceneImage(const RunOptions& runOptions, double after, engine::FramePixels& out, std::string& error,
                      const CaptureOptions& capture) {
  useOffscreenWhenNoDisplay();
  SessionRecord record;
  const RunOptions options = beginRecord(record, runOptions);
  engine::WindowOptions wo;
  wo.vsync = false;
  wo.gles = capture.gles;
  auto rt = engine::DesktopRuntime::open(wo, error);
  if (!rt) return false;
  auto e = createGameEngine(options, error);
  if (!e) return false;
  rt->attach(*e);
  Replay replay;
  if (!options.replayFile.empty() && !replay.load(options.replayFile, error)) return false;
  ReplayHandlers handlers;
  installReplayHandlers(handlers);
  if (!startFirstScene(*e, options, error)) return false;
  // With the bot a picture can show the middle of a level, not only its start.
  std::optional<Autoplay> bot;
  if (!Autoplay::fromOption(options.autoplay, bot, error)) return false;
  const double dt = 1.0 / double(options.fps > 0 ? options.fps : 60);
  const long long frames = std::max<long long>(kFramesBeforeCapture, static_cast<long long>(after / dt + 0.5));
  for (long long f = 0; f < frames; ++f) {
    // Only the last frames are drawn: the game runs as fast as it can up to them.
    rt->setDrawing(capture.drawEveryFrame || f >= frames - kFramesBeforeCapture);
    rt->pollEvents(float(dt));
    replay.applyDue(*e, e->time().realTime(), handlers);
    if (bot) bot->update(*e);
    e->frame(dt);
    if (f + 1 < frames) rt->present();
  }
  out = rt->readPixels();
  // A frame drawn with GL errors is not a picture to trust, however it looks.
  if (const std::string codes = rt->takeGlErrors(); !codes.empty()) {
    error = std::string("renderer: OpenGL reported errors while drawing on the ") + (capture.gles ? "ES 3.0" : "desktop") +
            " context: " + codes;
    return false;
  }
  e->flushPrefs();
  return true;
}

int runDesktop(const RunOptions& runOptions, const DesktopExtras& extras) {
  if (!extras.benchTarget.empty()) return runBench(runOptions, extras.benchTarget, extras.gles);
  if (!extras.screenshotFile.empty()) {
    engine::FramePixels px;
    std::string error;
    if (!renderSceneImage(runOptions, extras.after, px, error, {.gles = extras.gles})) {
      std::fprintf(stderr, "pawruins: %s\n", error.c_str());
      return 1;
    }
    if (!engine::writePng(px, extras.screenshotFile, error)) {
      std::fprintf(stderr, "pawruins: %s\n", error.c_str());
      return 1;
    }
    std::printf("screenshot: %s (%dx%d, %d colours)\n", extras.screenshotFile.c_str(), px.width, px.height, px.distinctColours());
    return 0;
  }

  SessionRecord record;
  RunOptions o = beginRecord(record, runOptions);
  std::string error;
  engine::WindowOptions wo;
  wo.gles = extras.gles;
  auto rt = engine::DesktopRuntime::open(wo, error);
  if (!rt) {
    std::fprintf(stderr, "pawruins: %s\n", error.c_str());
    return 1;
  }
  Replay replay;
  if (!o.replayFile.empty() && !replay.load(o.replayFile, error)) {
    std::fprintf(stderr, "pawruins: %s\n", error.c_str());
    return 2;
  }
  ReplayHandlers handlers;
  installReplayHandlers(handlers);
  // The bot plays in the window too, through the same joystick and jump key a player uses.
  std::optional<Autoplay> bot;
  if (!Autoplay::fromOption(o.autoplay, bot, error)) {
    std::fprintf(stderr, "pawruins: %s\n", error.c_str());
    return 2;
  }
  SessionJournal journal;
  std::unique_ptr<engine::Engine> e;
  if (o.resume) {
    e = resumeSession(o, journal, bot, error);
    if (e) {
      replay.skipTo(e->time().realTime());
      replay.setObserver([&journal](double t, const ReplayAction& a) { journal.recordInput(t, a); });
      rt->attach(*e);
    } else {
      std::fprintf(stderr, "pawruins: %s\n", error.c_str());
      if (!Autoplay::fromOption(o.autoplay, bot, error)) return 2;
    }
  }
  if (!e) {
    e = createGameEngine(o, error);
    if (!e) {
      std::fprintf(stderr, "pawruins: %s\n", error.c_str());
      return 1;
    }
    rt->attach(*e);  // first: the journal notes the screen the game starts on
    beginJournal(journal, *e, replay, o, record.stamp());
    if (!startFirstScene(*e, o, error)) {
      std::fprintf(stderr, "pawruins: %s\n", error.c_str());
      return 2;
    }
  }
  // What the devices do to the game goes into the journal as replay lines, at the frame's time.
  rt->setInputObserver([&](const std::string& action, const std::vector<std::string>& args) {
    journal.recordInput(e->time().realTime(), ReplayAction{.action = action, .args = args});
  });
  // Fixed steps, as headless, so the journal plays again the same; the window shows the last
  // step of each round. A long stall (a dragged window) counts as a tenth of a second.
  double step = 1.0 / double(o.fps > 0 ? o.fps : 60);
  constexpr int kMaxStepsPerRound = 6;
  double owed = 0;
  auto last = std::chrono::steady_clock::now();
  for (;;) {
    const auto now = std::chrono::steady_clock::now();
    double elapsed = std::min(0.1, seconds(last, now));
    last = now;
    // A display's refresh near the step is the step: no round of two steps after one of none.
    if (std::abs(elapsed - step) < 0.002) elapsed = step;
    owed += elapsed;
    const engine::WindowEvents ev = rt->pollEvents(float(elapsed));
    if (ev.focusLost || ev.background) {
      // An input like any other: played again, the level pauses here too.
      const double t = e->time().realTime();
      if (pauseGame(*e)) journal.recordInput(t, ReplayAction{t, 0, "call", {"gameManager.Pause"}});
      e->flushPrefs();
      journal.flush();
    }
    if (ev.lowMemory) e->flushPrefs();
    if (ev.quit || ev.terminating) break;
    int steps = 0;
    while (owed >= step - 1e-9 && steps < kMaxStepsPerRound) {
      owed -= step;
      rt->setDrawing(owed < step - 1e-9 || steps + 1 == kMaxStepsPerRound);
      // The window's round already moved a finger held on a collider for the first step.
      if (steps > 0) engine::PointerRouter::of(*e).endRound();
      replay.applyDue(*e, e->time().realTime(), handlers);
      if (bot) bot->update(*e);
      e->frame(step);
      journal.afterFrame(*e);
      ++steps;
      if (e->device().quitRequested() || e->device().resumeRequested()) break;
    }
    if (steps == kMaxStepsPerRound) owed = std::min(owed, step);  // a slow machine plays slower, not in bursts
    if (steps > 0)
      rt->present();
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (e->device().quitRequested()) {
      e->trace().emit("quit", "");
      break;
    }
    if (e->device().resumeRequested()) {
      e = continueOffered(std::move(e), o, journal, bot, replay, record.stamp(), error);
      if (!e) {
        std::fprintf(stderr, "pawruins: %s\n", error.c_str());
        return 1;
      }
      rt->attach(*e);
      step = 1.0 / double(o.fps > 0 ? o.fps : 60);
      owed = 0;
    }
    if (o.runFor && e->time().realTime() >= *o.runFor) break;
  }
  e->flushPrefs();
  journal.close(e->time().realTime());
  return 0;
}
