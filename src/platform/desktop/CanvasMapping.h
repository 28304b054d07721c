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
  // Text never drops below a readable size in a small window (nor grows past its own size).
  static constexpr float kMinTextPixels = 14;
  float textSize(float reference) const;

 private:
  Vec2 window_{1920, 1080};
  Vec2 scale_{1, 1};
  Vec4 insets_{0};
};

// The largest window of the wanted shape that fits the display's usable area (less the bars
// and docks), never larger than wanted: a 1280x720 window on an 800x480 screen opens at 800x450.
Vec2 fitWindow(const Vec2& wanted, const Vec2& usable);

}  // namespace engine
