#pragma once
#include "platform/core/Math.h"

namespace engine {

// How the 1920x1080 reference canvas covers a window: stretched over the whole window on each
// axis (what the screen-space markers assume when they turn screen pixels into canvas points),
// with text scaled by the smaller of the two factors so glyphs never distort. Reference points
// have their origin bottom left; window pixels top left.
class CanvasMapping {
 public:
  CanvasMapping() = default;
  // The reference canvas fills the window less its safe-area insets (notches, rounded corners,
  // system bars: left, right, top, bottom in window pixels).
  CanvasMapping(float windowWidth, float windowHeight, const Vec4& safeInsets = Vec4(0));

  Vec2 scale() const { return scale_; }
  Vec2 windowSize() const { return window_; }
  // A reference-canvas point to window pixels (top-left origin) and back.
  Vec2 toWindow(const Vec2& reference) const;
  Vec2 toReference(const Vec2& windowPixel) const;
  // A font size or line width in reference pixels, in window pixels.
  float toWindowLength(float reference) const { return reference * (scale_.x < scale_.y ? scale_.x : scale_.y); }

 private:
  Vec2 window_{1920, 1080};
  Vec2 scale_{1, 1};
  Vec4 insets_{0};
};

}  // namespace engine
