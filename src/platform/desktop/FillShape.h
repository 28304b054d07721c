#pragma once
#include <vector>

#include "platform/ui/Widget.h"
#include "platform/ui/Widgets.h"

namespace engine {

// A corner of a filled image: where it is (reference pixels, y up) and where it samples.
struct FillPoint {
  Vec2 position{0};
  Vec2 uv{0};  // 0..1 across the sprite, v up
};

// The part of an image that its fill amount shows, as triangles (three points each):
// horizontal fills grow from the left, vertical from the bottom, radial clockwise from the
// top (12 o'clock). An amount of 0 gives nothing; 1 the whole rectangle.
std::vector<FillPoint> fillTriangles(const Widget::Rect& rect, FillMethod method, float amount);

}  // namespace engine
