#include "platform/desktop/DesktopRuntime.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/desktop/DesktopInput.h"
#include "platform/desktop/GamepadMappings.h"
#include "platform/desktop/MeshCache.h"
#include "platform/desktop/Rumble.h"
#include "platform/desktop/SafeArea.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/TextureCache.h"
#include "platform/desktop/UiRenderer.h"

namespace engine {

namespace {
// Copied from fonts-dejavu-core into the generated assets at build time.
constexpr const char* kFontAsset = "fonts/DejaVuSans.ttf";
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;
}  // namespace

int FramePixels::distinctColours(int minPixels) const {
  std::unordered_map<std::uint32_t, int> counts;
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    std::uint32_t c;
    std::memcpy(&c, &rgba[i], 4);
    ++counts[c];
  }
  int n = 0;
  for (auto& [c, k] : counts)
    if (k >= minPixels) ++n;
  return n;
}

// Owners of the SDL pieces, released in the reverse order of their making.
struct SdlVideo {
  bool ok = false;
  SdlVideo() { ok = SDL_InitSubSystem(kSubsystems) == 0; }
  ~SdlVideo() {
    if (ok) SDL_QuitSubSystem(kSubsystems);
  }
};
struct SdlWindow {
  SDL_Window* w = nullptr;
  ~SdlWindow() {
    if (w) SDL_DestroyWindow(w);
  }
};
struct SdlGlContext {
  SDL_GLContext c = nullptr;
  ~SdlGlContext() {
    if (c) SDL_GL_DeleteContext(c);
  }
};

struct DesktopRuntime::Impl {
  SdlVideo video;
  // Shared with the engine's device, which may outlive the window.
  std::shared_ptr<Rumble> rumble = std::make_shared<Rumble>();
  SdlWindow window;
  SdlGlContext context;
  // GL objects below are released while the context still exists (members go in reverse).
  std::unique_ptr<TextureCache> textures;
  std::unique_ptr<MeshCache> meshes;
  std::unique_ptr<SceneRenderer> scene;
  std::unique_ptr<UiRenderer> ui;
  DesktopInput input;
  Engine* engine = nullptr;
  bool drawing = true;
  bool background = false;
  long long framesDrawn = 0;
  bool measuring = false;
  double drawMs = 0, worldMs = 0;
  bool vsync = false;
  Uint64 lastPresent = 0;
  Uint64 lastDraw = 0;

  CanvasMapping canvas() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window.w, &w, &h);
    const Vec4 safe = engine ? engine->device().safeAreaInsets() : Vec4(0);
    return CanvasMapping(float(std::max(w, 1)), float(std::max(h, 1)), safe);
  }
  float pixelsPerPoint() const {
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window.w, &w, &h);
    SDL_GL_GetDrawableSize(window.w, &dw, &dh);
    return w > 0 ? float(dw) / float(w) : 1.0f;
  }
  Vec2 drawable() const {
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window.w, &dw, &dh);
    return Vec2(float(dw), float(dh));
  }

  void renderFrame() {
    if (!engine || !drawing || background) return;
    ++framesDrawn;
    const Uint64 start = SDL_GetPerformanceCounter();
    const Vec2 size = drawable();
    engine->device().setScreenSize(size);
    // Under an opaque full-window widget (a menu's backdrop) the world cannot be seen.
    if (ui->hidesWindow(*engine, canvas()))
      scene->skipFrame();
    else
      scene->draw(*engine, int(size.x), int(size.y));
    if (measuring) glFinish();
    worldMs = double(SDL_GetPerformanceCounter() - start) * 1000.0 / double(SDL_GetPerformanceFrequency());
    UiOverlay overlay;
    overlay.pressed = input.pressedWidget(*engine);
    overlay.focused = input.validFocus(*engine);
    overlay.hovered = input.hoveredWidget(*engine);
    if (input.showTouchControls(*engine)) overlay.touchControls = &input.joystick(*engine);
    const Uint64 now = SDL_GetPerformanceCounter();
    const float dt = lastDraw ? float(double(now - lastDraw) / double(SDL_GetPerformanceFrequency())) : 1.0f / 60.0f;
    lastDraw = now;
    ui->draw(*engine, canvas(), pixelsPerPoint(), overlay, dt);
    if (measuring) glFinish();
    drawMs = double(SDL_GetPerformanceCounter() - start) * 1000.0 / double(SDL_GetPerformanceFrequency());
    // The render step is counted as rendering; its widgets' part goes to their own share.
    if (engine->profile().on()) engine->profile().move(Share::Rendering, Share::Widgets, (drawMs - worldMs) / 1000.0);
  }
};

namespace {
// Draws in the engine's render step, so onPostRender follows the finished image.
class DesktopRenderSystem : public EngineSystem {
 public:
  explicit DesktopRenderSystem(DesktopRuntime::Impl& impl) : impl_(impl) {}
  void render() override { impl_.renderFrame(); }
  Share share() const override { return Share::Rendering; }

 private:
  DesktopRuntime::Impl& impl_;
};
}  // namespace

DesktopRuntime::DesktopRuntime(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
DesktopRuntime::~DesktopRuntime() = default;

std::unique_ptr<DesktopRuntime> DesktopRuntime::open(const WindowOptions& o, std::string& error) {
  // Phones: the back key reaches the game (as Escape) instead of closing it, and the game is
  // drawn in landscape either way up. Both are read when SDL's video starts.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  auto impl = std::make_unique<Impl>();
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (!impl->video.ok) {
    error = std::string("window: SDL could not start its video (driver ") + (driver ? driver : "default") + "): " + SDL_GetError();
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, o.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, o.gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // A small screen gets the largest window of the same shape that fits it, not one that
  // overflows. The offscreen driver has no screen: its pictures keep the size asked for.
  Vec2 size(float(o.width), float(o.height));
  const bool offscreen = std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0;
  if (SDL_Rect usable; !o.fullscreen && !offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0)
    size = fitWindow(size, Vec2(float(usable.w), float(usable.h)));
  impl->window.w = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(size.x), int(size.y), flags);
  if (!impl->window.w) {
    error = std::string("window: cannot open a ") + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)) +
            " OpenGL window on video driver " + SDL_GetCurrentVideoDriver() + ": " + SDL_GetError();
    return nullptr;
  }
  impl->context.c = SDL_GL_CreateContext(impl->window.w);
  if (!impl->context.c) {
    error = std::string("window: no ") + (o.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core") + " context on video driver " +
            SDL_GetCurrentVideoDriver() + ": " + SDL_GetError();
    return nullptr;
  }
  if (o.gles == epoxy_is_desktop_gl()) {
    error = std::string("window: asked for ") + (o.gles ? "OpenGL ES 3.0" : "desktop OpenGL 3.3") + " on video driver " +
            SDL_GetCurrentVideoDriver() + " but got " + reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return nullptr;
  }
  // The offscreen driver draws into a buffer no screen shows: it accepts a swap interval but its
  // swaps never wait, so trusting it ran the loop unpaced (thousands of frames a second, each one
  // rasterised on every core). There the runtime keeps to the target frame rate itself.
  const bool screen = !offscreen;
  impl->vsync = o.vsync && screen && SDL_GL_SetSwapInterval(1) == 0;
  if (!impl->vsync) SDL_GL_SetSwapInterval(0);
  SDL_GameControllerEventState(SDL_ENABLE);
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i)) {
      SDL_Event added{};
      added.type = SDL_CONTROLLERDEVICEADDED;
      added.cdevice.which = i;
      SDL_PushEvent(&added);
    }

  // Placeholder stores until an engine is attached: caches need its asset folders.
  auto rt = std::unique_ptr<DesktopRuntime>(new DesktopRuntime(std::move(impl)));
  return rt;
}

void DesktopRuntime::attach(Engine& engine) {
  Impl& m = *impl_;
  m.engine = &engine;
  // Caches are per engine: its asset folders may differ from the last one's.
  m.ui.reset();
  m.scene.reset();
  m.meshes = std::make_unique<MeshCache>(engine.assets());
  m.textures = std::make_unique<TextureCache>(engine.assets());
  m.scene = std::make_unique<SceneRenderer>(*m.meshes, *m.textures);
  std::string error;
  if (!m.scene->init(error)) logError(error);
  m.ui = std::make_unique<UiRenderer>(*m.textures);
  if (!m.ui->init(engine.assets(), kFontAsset, error)) logError(error);
  addGamepadMappings(engine.assets());
  engine.addSystem(std::make_unique<DesktopRenderSystem>(m));
  engine.device().setScreenSize(m.drawable());
  engine.device().setUrlOpener([](const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; });
  engine.device().setVibrator([rumble = m.rumble] { rumble->buzz(); });
}

WindowEvents DesktopRuntime::pollEvents(float realDelta) {
  Impl& m = *impl_;
  WindowEvents out;
  if (!m.engine) return out;
  m.input.setWindow(m.canvas(), m.pixelsPerPoint());
  m.engine->device().setScreenSize(m.drawable());
  if (const auto insets = platformSafeAreaInsets()) m.engine->device().setSafeAreaInsets(*insets);
  WindowRequests req;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    m.input.handle(e, *m.engine, req);
    if (req.toggleFullscreen) {
      req.toggleFullscreen = false;
      toggleFullscreen();
      m.input.setWindow(m.canvas(), m.pixelsPerPoint());
    }
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) m.input.setWindow(m.canvas(), m.pixelsPerPoint());
  }
  m.input.finishRound(*m.engine, realDelta);
  out.quit = req.quit;
  out.focusLost = req.focusLost;
  out.background = req.background;
  out.terminating = req.terminating;
  out.lowMemory = req.lowMemory;
  if (req.front) m.background = !*req.front;
  if (req.lowMemory) logWarning("window: the system is short of memory");
  return out;
}

void DesktopRuntime::setInputObserver(std::function<void(const std::string&, const std::vector<std::string>&)> observer) {
  impl_->input.onInput = std::move(observer);
}

void DesktopRuntime::setDrawing(bool on) { impl_->drawing = on; }

void DesktopRuntime::present() {
  Impl& m = *impl_;
  if (m.engine) {
    if (m.engine->device().keepScreenOn())
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
  }
  if (!m.background) SDL_GL_SwapWindow(m.window.w);
  // Keep to the target frame rate when the swap does not wait for the screen.
  const int fps = m.engine ? m.engine->time().targetFrameRate() : 60;
  const double freq = double(SDL_GetPerformanceFrequency());
  if (fps > 0 && !m.vsync && m.lastPresent) {
    const double spent = double(SDL_GetPerformanceCounter() - m.lastPresent) / freq;
    const double wait = 1.0 / fps - spent;
    if (wait > 0.001) SDL_Delay(Uint32(wait * 1000.0));
  }
  m.lastPresent = SDL_GetPerformanceCounter();
}

void DesktopRuntime::finishGpu() { glFinish(); }

void DesktopRuntime::setMeasuring(bool on) { impl_->measuring = on; }

FramePixels DesktopRuntime::readPixels() const {
  FramePixels px;
  const Vec2 size = impl_->drawable();
  px.width = int(size.x);
  px.height = int(size.y);
  std::vector<unsigned char> raw(std::size_t(px.width) * px.height * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, px.width, px.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  // GL rows start at the bottom; pictures start at the top. The window is opaque.
  px.rgba.resize(raw.size());
  const std::size_t row = std::size_t(px.width) * 4;
  for (int y = 0; y < px.height; ++y) std::memcpy(&px.rgba[y * row], &raw[(px.height - 1 - y) * row], row);
  for (std::size_t i = 3; i < px.rgba.size(); i += 4) px.rgba[i] = 255;
  return px;
}

std::string DesktopRuntime::takeGlErrors() {
  std::string codes;
  // Bounded: a lost context can keep answering with an error.
  for (int i = 0; i < 16; ++i) {
    const GLenum e = glGetError();
    if (e == GL_NO_ERROR) break;
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%04x", unsigned(e));
    codes += (codes.empty() ? "" : ", ") + std::string(hex);
  }
  return codes;
}

bool DesktopRuntime::writePng(const std::filesystem::path& file, std::string& error) const { return engine::writePng(readPixels(), file, error); }

bool writePng(const FramePixels& px, const std::filesystem::path& file, std::string& error) {
  if (px.width <= 0 || px.height <= 0) {
    error = "screenshot: the window has no pixels";
    return false;
  }
  if (!stbi_write_png(file.string().c_str(), px.width, px.height, 4, px.rgba.data(), px.width * 4)) {
    error = "screenshot: cannot write " + file.string() + " (is the folder there and writable?)";
    return false;
  }
  return true;
}

RenderStats DesktopRuntime::stats() const {
  RenderStats s;
  if (!impl_->scene) return s;
  const auto& r = impl_->scene->stats();
  s.drawCalls = r.drawCalls;
  s.instances = r.instances;
  s.lines = r.lines;
  s.particles = r.particles;
  s.drawMs = impl_->drawMs;
  s.worldMs = impl_->worldMs;
  s.framesDrawn = impl_->framesDrawn;
  return s;
}

std::string DesktopRuntime::glRenderer() const {
  const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return std::string(r ? r : "?") + ", " + (v ? v : "?") + ", video driver " + SDL_GetCurrentVideoDriver();
}

Vec2 DesktopRuntime::drawableSize() const { return impl_->drawable(); }

bool DesktopRuntime::inBackground() const { return impl_->background; }

bool DesktopRuntime::swapWaitsForScreen() const { return impl_->vsync; }

void DesktopRuntime::toggleFullscreen() {
  SDL_Window* w = impl_->window.w;
  const bool full = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(w, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace engine
