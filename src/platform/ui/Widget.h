#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace engine {

class Canvas;

// Layout of a user-interface element inside its parent's rectangle, in pixels of the
// 1920×1080 reference canvas (origin bottom left): anchors (0..1 of the parent), a pivot, an
// offset of the pivot from the anchors and a size. Every widget component carries this; on its
// own ("Widget" in scene files) it is an empty rectangle that draws nothing, a place on the
// canvas. A widget is drawn from its layout, never from its object's position.
class Widget : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 size{100, 100};  // added to the anchors' span (the span is 0 when the anchors meet)
  bool raycastTarget = true;

  struct Rect {
    Vec2 min{0}, max{0};
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 extent() const { return max - min; }
    bool contains(const Vec2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  };
  // The rectangle in reference-canvas pixels, through every widget parent.
  Rect rect() const;
  // Where its pivot is, in reference-canvas pixels: what the widget is drawn around.
  Vec2 canvasPosition() const;
  // Places the widget's pivot at a reference-canvas point (used by screen-space markers).
  void setCanvasPosition(const Vec2& p);
  // Canvas of this widget (nearest ancestor with one), or null.
  Canvas* canvas() const;
  // Visible: its object is active, its canvas enabled, and no canvas group above hides it.
  bool visible() const;
  // Opacity through every canvas group above it.
  float groupAlpha() const;
  // Accepts taps: visible, and no canvas group above it is non-interactable.
  bool groupInteractable() const;

  static void describe(TypeInfo<Widget>& t);

};

}  // namespace engine
