#pragma once
#include <memory>
#include <string>

#include "platform/desktop/CanvasMapping.h"

struct ImFont;
struct ImDrawList;

namespace engine {

class AssetStore;
class Engine;
class TextureCache;
class TouchJoystick;
class Widget;

// What the pointer is doing to the widgets, for the pressed look and the on-screen controls.
struct UiOverlay {
  const Widget* pressed = nullptr;
  const Widget* focused = nullptr;  // ringed: the keyboard's control
  const Widget* hovered = nullptr;  // lit: the control under the mouse
  const TouchJoystick* touchControls = nullptr;  // drawn when set
};

// Draws the widget models through Dear ImGui's draw lists and font atlas (DejaVu Sans, read as
// one of the game's assets), in draw order, laid out from the 1920x1080 reference canvas onto
// the window.
class UiRenderer {
 public:
  explicit UiRenderer(TextureCache& textures);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Needs a current GL context. A missing font file falls back to ImGui's own font (logged).
  bool init(const AssetStore& assets, const std::string& fontAsset, std::string& error);
  // `window` is in window points, `framebufferScale` pixels per point (high-DPI screens).
  void draw(Engine& engine, const CanvasMapping& canvas, float framebufferScale, const UiOverlay& overlay, float deltaTime);
  // An opaque widget hides the whole window: the world under it need not be drawn.
  bool hidesWindow(Engine& engine, const CanvasMapping& canvas);

 private:
  void drawText(ImDrawList& dl, const CanvasMapping& canvas, const class Text& text, float alpha, float textScale);
  void drawImage(ImDrawList& dl, const CanvasMapping& canvas, const class Image& image, float alpha, const Widget* pressed);
  // Nothing under this widget shows anywhere in the window.
  bool coversWindow(const Widget& widget, const CanvasMapping& canvas);
  void drawTouchControls(ImDrawList& dl, const CanvasMapping& canvas, const TouchJoystick& joystick);

  TextureCache& textures_;
  struct Context;
  std::unique_ptr<Context> ctx_;
  ImFont* font_ = nullptr;
  std::string fontBytes_;
};

}  // namespace engine
