/*
 * Converts between reference-canvas points and window pixels with one scale per axis plus the safe
 * insets, and fits text and window sizes.
 */
#include "platform/desktop/CanvasMapping.h"

#include <algorithm>

#include "platform/ui/UiSystem.h"

namespace engine {

// The 1e-6 floor keeps toReference from dividing by zero when the insets use up the window.
CanvasMapping::CanvasMapping(float w, float h, const Vec4& safe)
    : window_(w, h),
      scale_(std::max(1e-6f, (w - safe.x - safe.y) / UiHits::kReferenceWidth),
             std::max(1e-6f, (h - safe.z - safe.w) / UiHits::kReferenceHeight)),
      insets_(safe) {}

// x from the left inset; y up from the bottom inset (the window's y runs down).
Vec2 CanvasMapping::toWindow(const Vec2& r) const {
  return Vec2(insets_.x + r.x * scale_.x, window_.y - insets_.w - r.y * scale_.y);
}

Vec2 CanvasMapping::toReference(const Vec2& p) const {
  return Vec2((p.x - insets_.x) / scale_.x, (window_.y - insets_.w - p.y) / scale_.y);
}

float CanvasMapping::textSize(float reference) const {
  // Reference 20 at scale 0.5 gives max(10, min(20, 14)) = 14, while reference 10 stays 10.
  return std::max(toWindowLength(reference), std::min(reference, kMinTextPixels));
}

Vec2 fitWindow(const Vec2& wanted, const Vec2& usable) {
  if (usable.x <= 0 || usable.y <= 0 || wanted.x <= 0 || wanted.y <= 0) return wanted;
  const float k = std::min({1.0f, usable.x / wanted.x, usable.y / wanted.y});
  return glm::floor(wanted * k);
}

}  // namespace engine
