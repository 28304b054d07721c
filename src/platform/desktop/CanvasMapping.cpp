#include "platform/desktop/CanvasMapping.h"

#include <algorithm>

#include "platform/ui/UiSystem.h"

namespace engine {

CanvasMapping::CanvasMapping(float w, float h)
    : window_(w, h), scale_(std::max(1e-6f, w / UiHits::kReferenceWidth), std::max(1e-6f, h / UiHits::kReferenceHeight)) {}

Vec2 CanvasMapping::toWindow(const Vec2& r) const { return Vec2(r.x * scale_.x, window_.y - r.y * scale_.y); }

Vec2 CanvasMapping::toReference(const Vec2& p) const { return Vec2(p.x / scale_.x, (window_.y - p.y) / scale_.y); }

}  // namespace engine
