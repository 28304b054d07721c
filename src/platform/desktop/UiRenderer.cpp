/*
 * Turns the engine's widgets into ImGui draw-list shapes once a frame and hands them to the OpenGL
 * 3 back end. init makes the ImGui context, the font and the back end, and has to succeed before
 * draw, which uses all three. draw takes the widgets in the order UiHits gives, starting at the
 * last one that hides what lies below, then puts the hover light, the focus ring and the touch
 * controls on top. Rectangles stay in canvas units, y up, until CanvasMapping turns them into
 * window points, y down.
 */
#include "platform/desktop/UiRenderer.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "platform/core/AccessOptions.h"
#include "platform/core/AssetStore.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/desktop/FillShape.h"
#include "platform/desktop/GlObjects.h"
#include "platform/desktop/TextLayout.h"
#include "platform/desktop/TextureCache.h"
#include "platform/input/TouchJoystick.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"

namespace engine {

namespace {

// Glyphs are baked at this size and scaled: sharp enough for the biggest titles.
constexpr float kBakedFontSize = 64;

// Channels are clamped, then rounded to the nearest byte by adding 0.5 before the cut: 0.5 gives
// 128. The group's alpha is multiplied in before that, so 0.9 in a half-faded group is 0.45 and
// gives 115.
ImU32 rgba(const Color& c, float alpha) {
  auto b = [](float v) { return int(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return IM_COL32(b(c.x), b(c.y), b(c.z), b(c.w * alpha));
}

ImVec2 im(const Vec2& v) { return ImVec2(v.x, v.y); }

// The widget rectangle in window points: top-left and bottom-right corners.
void windowRect(const CanvasMapping& canvas, const Widget::Rect& r, ImVec2& tl, ImVec2& br) {
  // The canvas counts y upwards and the window downwards, so the top-left corner pairs the
  // smallest x with the largest y.
  tl = im(canvas.toWindow({r.min.x, r.max.y}));
  br = im(canvas.toWindow({r.max.x, r.min.y}));
}

// Widened to pointer size first, as the handle is wider than a GL name; the back end casts it back
// to the name when it binds the texture.
ImTextureID texId(GLuint t) { return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(t)); }

}  // namespace

// Owns the ImGui context and remembers how far init got, so destruction undoes only the steps that
// were done.
struct UiRenderer::Context {
  ImGuiContext* imgui = nullptr;
  bool backend = false;
  ~Context() {
    // The back end keeps its state in the ImGui context and frees GL objects here, so it has to go
    // before the context does, with GL still current.
    if (backend) ImGui_ImplOpenGL3_Shutdown();
    if (imgui) ImGui::DestroyContext(imgui);
  }
};

UiRenderer::UiRenderer(TextureCache& textures) : textures_(textures) {}
// Defined here, not in the header, because the unique_ptr needs the complete Context to delete it.
UiRenderer::~UiRenderer() = default;

bool UiRenderer::init(const AssetStore& assets, const std::string& fontAsset, std::string& error) {
  ctx_ = std::make_unique<Context>();
  IMGUI_CHECKVERSION();
  ctx_->imgui = ImGui::CreateContext();
  ImGui::SetCurrentContext(ctx_->imgui);
  ImGuiIO& io = ImGui::GetIO();
  // Null names keep ImGui from writing its settings and log files to the working directory.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  std::string why;
  if (assets.read(fontAsset, fontBytes_, why) && !fontBytes_.empty()) {
    ImFontConfig cfg;
    cfg.OversampleH = 2;
    cfg.OversampleV = 1;
    cfg.FontDataOwnedByAtlas = false;  // the atlas is built later, from fontBytes_
    font_ = io.Fonts->AddFontFromMemoryTTF(fontBytes_.data(), int(fontBytes_.size()), kBakedFontSize, &cfg,
                                           io.Fonts->GetGlyphRangesDefault());
  }
  // Reached when the asset cannot be read, is empty, or yields no font. The drawing code uses
  // font_ unchecked, so it has to be set by here.
  if (!font_) {
    logWarning("widgets: no font " + fontAsset + " (" + why + "); using ImGui's built-in font");
    ImFontConfig cfg;
    cfg.SizePixels = 13;
    font_ = io.Fonts->AddFontDefault(&cfg);
  }
  if (!ImGui_ImplOpenGL3_Init(gl::glslVersion())) {
    error = "widgets: the ImGui OpenGL 3 back end did not start";
    return false;
  }
  // Set only after the back end has started; the destructor would otherwise shut down one that
  // never did.
  ctx_->backend = true;
  return true;
}

// Fits the text to the widget's rectangle, then draws it line by line: the block is centred on the
// height, and each line is placed by its own width. Empty text, or a size below one window point,
// draws nothing.
void UiRenderer::drawText(ImDrawList& dl, const CanvasMapping& canvas, const Text& t, float alpha, float textScale) {
  if (t.text.empty()) return;
  ImVec2 tl, br;
  windowRect(canvas, t.rect(), tl, br);
  // The reader's text scale goes in before the fit, so enlarged text is still shrunk to stay
  // inside its box.
  const float wanted = canvas.textSize(t.fontSize * textScale);
  if (wanted < 1) return;
  const ImFont* font = font_;
  const TextLayout layout = TextLayout::fit(t.text, wanted, br.x - tl.x, br.y - tl.y, [font](std::string_view run, float size) {
    // An empty run may have no data at all, and ImGui reads a null end as "up to the NUL".
    if (run.empty()) return 0.0f;
    // FLT_MAX and a wrap width of 0 switch off ImGui's own cutting and wrapping, since the breaks
    // are TextLayout's. The end pointer is needed because a string_view has no closing NUL.
    return font->CalcTextSizeA(size, FLT_MAX, 0, run.data(), run.data() + run.size()).x;
  });
  const float size = layout.size;
  // At size 20 the lines are 23 points apart.
  const float lineH = size * TextLayout::kLineSpacing;
  float y = (tl.y + br.y) * 0.5f - layout.height() * 0.5f;
  const ImU32 col = rgba(t.color, alpha);
  for (const auto& l : layout.lines) {
    float x = tl.x;
    if (t.align == TextAlign::Center) x = (tl.x + br.x - l.width) * 0.5f;
    if (t.align == TextAlign::Right) x = br.x - l.width;
    // Only the drawn position is rounded to whole points; y keeps its fraction, so rounding errors
    // do not add up from line to line. An empty line draws nothing but still takes its height.
    if (!l.text.empty()) dl.AddText(font_, size, ImVec2(std::round(x), std::round(y)), col, l.text.data(), l.text.data() + l.text.size());
    y += lineH;
  }
}

// Places the picture, tints it by the state of a control on the same object, and writes the fill's
// triangles straight into the draw list.
void UiRenderer::drawImage(ImDrawList& dl, const CanvasMapping& canvas, const Image& img, float alpha, const Widget* pressed) {
  Widget::Rect r = img.rect();
  if (img.preserveAspect && img.sprite.width > 0 && img.sprite.height > 0) {
    // Largest rectangle of the sprite's shape inside the widget, centred.
    const float aspect = float(img.sprite.width) / float(img.sprite.height);
    Vec2 e = r.extent();
    // The side that would overflow is cut. A 2:1 sprite in a 100 by 100 widget has 1 > 2 false, so
    // the height becomes 100 / 2 = 50. The floor on e.y avoids a division by zero in a flat
    // widget.
    if (e.x / std::max(e.y, 1e-6f) > aspect)
      e.x = e.y * aspect;
    else
      e.y = e.x / aspect;
    const Vec2 c = r.center();
    r.min = c - e * 0.5f;
    r.max = c + e * 0.5f;
  }
  // The image of a button or toggle shows the control's state by its tint: darker while
  // pressed, greyed and half transparent while it takes no taps.
  Color tint(1);
  const SceneObject& o = img.object();
  const Button* button = o.getComponent<Button>();
  const Toggle* toggle = o.getComponent<Toggle>();
  // Tested before the pressed state, so a control that takes no taps stays grey even while it is
  // held.
  const bool disabled = (button && !button->acceptsTaps()) || (toggle && !(toggle->interactable && toggle->groupInteractable()));
  if (disabled)
    tint = Color(0.78f, 0.78f, 0.78f, 0.5f);
  else if (pressed && ((button && pressed == button) || (toggle && pressed == toggle)))
    tint = Color(0.78f, 0.78f, 0.78f, 1);
  const ImU32 col = rgba(img.color * tint, alpha);
  // The alpha can round to byte 0; leaving here also saves loading a texture nobody would see.
  if ((col >> IM_COL32_A_SHIFT) == 0) return;
  // White times the vertex colour is that colour, so an image without a sprite comes out as a
  // plain filled shape.
  const GLuint tex = img.sprite.valid() ? textures_.get(img.sprite.path) : textures_.white();
  const auto tris = fillTriangles(r, img.fillMethod, img.fillAmount);
  if (tris.empty()) return;
  dl.PushTextureID(texId(tex));
  // Reserves indices, then vertices. PrimVtx writes one of each and the triangles share no
  // corners, so both counts are the list's size; the loop has to write exactly that many.
  dl.PrimReserve(int(tris.size()), int(tris.size()));
  // The fill counts v from the bottom, while the texture's v = 0 is the picture's top row, so v is
  // flipped.
  for (auto& p : tris) dl.PrimVtx(im(canvas.toWindow(p.position)), ImVec2(p.uv.x, 1.0f - p.uv.y), col);
  dl.PopTextureID();
}

// Centres and radii are TouchJoystick's own canvas constants, so the circles scale with the
// window. Only the knob's place and the jump button's colour follow the joystick's state.
void UiRenderer::drawTouchControls(ImDrawList& dl, const CanvasMapping& canvas, const TouchJoystick& j) {
  const float baseR = canvas.toWindowLength(TouchJoystick::kStickRadius);
  const float knobR = baseR * 0.45f;
  const float jumpR = canvas.toWindowLength(TouchJoystick::kJumpRadius);
  const ImVec2 base = im(canvas.toWindow(TouchJoystick::kStickCentre));
  const ImVec2 knob = im(canvas.toWindow(j.knob()));
  const ImVec2 jump = im(canvas.toWindow(TouchJoystick::kJumpCentre));
  dl.AddCircleFilled(base, baseR, IM_COL32(255, 255, 255, 50), 48);
  dl.AddCircle(base, baseR, IM_COL32(255, 255, 255, 140), 48, canvas.toWindowLength(6));
  dl.AddCircleFilled(knob, knobR, IM_COL32(255, 255, 255, 170), 32);
  dl.AddCircleFilled(jump, jumpR, j.jumpHeld() ? IM_COL32(255, 200, 80, 200) : IM_COL32(255, 255, 255, 90), 48);
  const char* label = "JUMP";
  const float size = canvas.toWindowLength(44);
  // AddText places text by its top-left corner, so the label is measured to centre it on the
  // button.
  const ImVec2 ts = font_->CalcTextSizeA(size, FLT_MAX, 0, label);
  dl.AddText(font_, size, ImVec2(jump.x - ts.x * 0.5f, jump.y - ts.y * 0.5f), IM_COL32(40, 40, 40, 230), label);
}

// Each doubtful case answers false. That only costs drawing something that is painted over, while
// a wrong true would drop something visible.
bool UiRenderer::coversWindow(const Widget& w, const CanvasMapping& canvas) {
  // An alpha of 0.999 already rounds to byte 255, so this allows for float error without letting
  // anything show through.
  if (w.groupAlpha() < 0.999f) return false;
  ImVec2 tl, br;
  windowRect(canvas, w.rect(), tl, br);
  const Vec2 size = canvas.windowSize();
  // In window points: the mapping's rounding may leave an edge a hair inside the window.
  constexpr float kSlack = 0.01f;
  if (tl.x > kSlack || tl.y > kSlack || br.x < size.x - kSlack || br.y < size.y - kSlack) return false;
  if (auto* modal = dynamic_cast<const ModalPanel*>(&w)) return modal->color.w >= 0.999f;
  const auto* img = dynamic_cast<const Image*>(&w);
  // Controls tint their picture by their state, and may make it see-through.
  if (!img || img->object().getComponent<Button>() || img->object().getComponent<Toggle>()) return false;
  // A picture that keeps its shape may leave bars at the sides, and a partly filled one leaves a
  // gap.
  if (img->preserveAspect || (img->fillMethod != FillMethod::None && img->fillAmount < 1)) return false;
  // The colour is tested first because opaque() may have to load the picture. That upload needs a
  // current GL context, so callers of hidesWindow need one too.
  return img->color.w >= 0.999f && (!img->sprite.valid() || textures_.opaque(img->sprite.path));
}

bool UiRenderer::hidesWindow(Engine& engine, const CanvasMapping& canvas) {
  // One covering widget is enough wherever it stands in the order, as the world lies below them
  // all.
  for (const Widget* w : UiHits::drawOrder(engine))
    if (coversWindow(*w, canvas)) return true;
  return false;
}

// Runs one complete ImGui frame, from NewFrame to the GL draw calls, and rebuilds every shape from
// the widgets' present state.
void UiRenderer::draw(Engine& engine, const CanvasMapping& canvas, float framebufferScale, const UiOverlay& overlay, float dt) {
  ImGui::SetCurrentContext(ctx_->imgui);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = im(canvas.windowSize());
  io.DisplayFramebufferScale = ImVec2(framebufferScale, framebufferScale);
  // ImGui expects a positive time step, so a zero or negative one is replaced by a sixtieth of a
  // second.
  io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
  // The back end goes first, as it creates the GL objects it still lacks before ImGui opens the
  // frame.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  // This list belongs to no ImGui window, so no window's frame or clipping affects the widgets.
  ImDrawList& dl = *ImGui::GetBackgroundDrawList();
  const std::vector<Widget*> order = UiHits::drawOrder(engine);
  const float textScale = AccessOptions::of(engine).textScale;
  // Nothing under an opaque modal backdrop, or an opaque picture over the whole window, can be
  // seen: start drawing at the last one.
  std::size_t first = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    auto* m = dynamic_cast<ModalPanel*>(order[i]);
    // The loop runs on after a match so that the last one wins: with covering widgets at 1 and 3,
    // drawing starts at 3. With none, first stays 0 and everything is drawn.
    if ((m && m->color.w * m->groupAlpha() >= 0.999f) || coversWindow(*order[i], canvas)) first = i;
  }
  for (std::size_t i = first; i < order.size(); ++i) {
    Widget* w = order[i];
    const float alpha = w->groupAlpha();
    if (alpha <= 0.001f) continue;
    ImVec2 tl, br;
    windowRect(canvas, w->rect(), tl, br);
    const float rounding = std::min(br.x - tl.x, br.y - tl.y) * 0.2f;
    if (auto* modal = dynamic_cast<ModalPanel*>(w)) {
      dl.AddRectFilled(tl, br, rgba(modal->color, alpha));
    } else if (auto* img = dynamic_cast<Image*>(w)) {
      drawImage(dl, canvas, *img, alpha, overlay.pressed);
    } else if (auto* text = dynamic_cast<Text*>(w)) {
      drawText(dl, canvas, *text, alpha, textScale);
    } else if (auto* button = dynamic_cast<Button*>(w)) {
      // A button draws through the image on its object; alone, it gets a plain panel.
      const bool hasImage = w->object().getComponent<Image>() != nullptr;
      if (!hasImage) {
        // The grey shows the state: 0.6 when it takes no taps, 0.75 while pressed, 0.93 at rest.
        const float k = !button->acceptsTaps() ? 0.6f : (overlay.pressed == w ? 0.75f : 0.93f);
        dl.AddRectFilled(tl, br, rgba({k, k, k, 1}, alpha), rounding);
      }
    } else if (auto* toggle = dynamic_cast<Toggle*>(w)) {
      const bool hasImage = w->object().getComponent<Image>() != nullptr;
      // The box: the object's own image, or a square at the left of the rectangle.
      const float side = br.y - tl.y;
      ImVec2 bmin = tl, bmax = hasImage ? br : ImVec2(tl.x + side, br.y);
      if (!hasImage) {
        dl.AddRectFilled(bmin, bmax, rgba({1, 1, 1, 0.9f}, alpha), side * 0.15f);
        dl.AddRect(bmin, bmax, rgba({0.2f, 0.2f, 0.2f, 1}, alpha), side * 0.15f, 0, std::max(1.0f, side * 0.06f));
      }
      if (toggle->isOn) {
        const float s = std::min(bmax.x - bmin.x, bmax.y - bmin.y);
        const ImVec2 c((bmin.x + bmax.x) * 0.5f, (bmin.y + bmax.y) * 0.5f);
        // A tick in parts of the box's shorter side, y down: for a side of 100 the points lie at
        // (-28, 0), (-8, 22) and (30, -25) from the centre.
        const ImVec2 pts[3] = {ImVec2(c.x - s * 0.28f, c.y), ImVec2(c.x - s * 0.08f, c.y + s * 0.22f), ImVec2(c.x + s * 0.3f, c.y - s * 0.25f)};
        dl.AddPolyline(pts, 3, rgba({0.1f, 0.6f, 0.2f, 1}, alpha), 0, std::max(2.0f, s * 0.12f));
      }
    } else if (auto* slider = dynamic_cast<Slider*>(w)) {
      const float range = slider->maxValue - slider->minValue;
      // The share of the range that is filled: 15 between 10 and 20 gives 0.5. An empty range
      // counts as 0 instead of dividing by zero.
      const float t = range != 0 ? std::clamp((slider->value - slider->minValue) / range, 0.0f, 1.0f) : 0.0f;
      const float h = br.y - tl.y, cy = (tl.y + br.y) * 0.5f;
      // The track takes the middle 30% of the height, which leaves room for the larger handle.
      const ImVec2 a(tl.x, cy - h * 0.15f), b(br.x, cy + h * 0.15f);
      dl.AddRectFilled(a, b, rgba({0.25f, 0.25f, 0.25f, 0.85f}, alpha), h * 0.15f);
      const float x = tl.x + (br.x - tl.x) * t;
      dl.AddRectFilled(a, ImVec2(x, b.y), rgba({1.0f, 0.7f, 0.2f, 1}, alpha), h * 0.15f);
      // Only a slider the player can drag has a handle; a locked one reads as a gauge.
      if (slider->interactable) dl.AddCircleFilled(ImVec2(x, cy), h * 0.45f, rgba({1, 1, 1, 1}, alpha), 24);
    } else if (auto* bar = dynamic_cast<Scrollbar*>(w)) {
      dl.AddRectFilled(tl, br, rgba({0.2f, 0.2f, 0.2f, 0.5f}, alpha), rounding);
      // The longer side sets the direction, the same test PointerRouter uses for dragging; a
      // square bar is horizontal.
      const bool vertical = (br.y - tl.y) > (br.x - tl.x);
      // At least a twentieth of the bar, so the handle stays visible however long the content is.
      const float hs = std::clamp(bar->handleSize, 0.05f, 1.0f), v = std::clamp(bar->value, 0.0f, 1.0f);
      if (vertical) {
        // Value 0 is the bottom, as the reference canvas counts.
        const float len = (br.y - tl.y) * hs, top = br.y - len - (br.y - tl.y - len) * v;
        // On a bar from y = 0 to 200 with a handle size of 0.25, the handle is 50 long; its top is
        // at 150 for value 0 and at 0 for value 1.
        dl.AddRectFilled(ImVec2(tl.x, top), ImVec2(br.x, top + len), rgba({0.9f, 0.9f, 0.9f, 0.9f}, alpha), rounding);
      } else {
        // The handle travels only the length it leaves free: 200 wide with a 50 handle, value 0.5
        // puts its left edge at 75.
        const float len = (br.x - tl.x) * hs, left = tl.x + (br.x - tl.x - len) * v;
        dl.AddRectFilled(ImVec2(left, tl.y), ImVec2(left + len, br.y), rgba({0.9f, 0.9f, 0.9f, 0.9f}, alpha), rounding);
      }
    }
  }
  // Drawn after the widgets so that none covers it. A pressed control shows its pressed look
  // instead.
  if (overlay.hovered && overlay.hovered->visible() && overlay.hovered != overlay.pressed) {
    // A soft light over the control and a thin rim: what a click would press.
    ImVec2 tl, br;
    windowRect(canvas, overlay.hovered->rect(), tl, br);
    const float r = std::min(br.x - tl.x, br.y - tl.y) * 0.25f;
    dl.AddRectFilled(tl, br, IM_COL32(255, 255, 255, 46), r);
    dl.AddRect(tl, br, IM_COL32(255, 255, 255, 150), r, 0, std::max(1.5f, canvas.toWindowLength(3)));
  }
  if (overlay.focused && overlay.focused->visible()) {
    ImVec2 tl, br;
    windowRect(canvas, overlay.focused->rect(), tl, br);
    const float pad = canvas.toWindowLength(8);
    // Grown by 8 canvas pixels on each side, so the ring runs round the control and not over it;
    // it stays at least 2 points thick in a small window.
    dl.AddRect(ImVec2(tl.x - pad, tl.y - pad), ImVec2(br.x + pad, br.y + pad), IM_COL32(255, 230, 120, 230),
               std::min(br.x - tl.x, br.y - tl.y) * 0.25f, 0, std::max(2.0f, canvas.toWindowLength(6)));
  }
  if (overlay.touchControls) drawTouchControls(dl, canvas, *overlay.touchControls);
  // Render closes the frame and gathers the draw lists; only the next call issues GL commands.
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
