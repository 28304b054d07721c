#include "platform/desktop/CanvasMapping.h"

#include <algorithm>

#include "platform/ui/UiSystem.h"

namespace engine {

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

}  // namespace engine
