#pragma once
#include <vector>

#include "platform/core/Reflection.h"

namespace engine {

// A line through a list of points (world space, or the object's space when `useWorldSpace` is off).
class LineRenderer : public Behaviour {
 public:
  std::vector<Vec3> positions;
  float width = 0.1f;
  Color color{1, 1, 1, 1};
  bool useWorldSpace = true;
  // Above 0: drawn as dashes this long (m) with gaps as long, from each segment's start.
  float dashLength = 0;

  static void describe(TypeInfo<LineRenderer>& t) {
    t.field("positions", &LineRenderer::positions)
        .field("width", &LineRenderer::width)
        .field("color", &LineRenderer::color)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("dashLength", &LineRenderer::dashLength);
  }

  std::size_t positionCount() const { return positions.size(); }
  // New points start at the origin; fewer points drop the last ones.
  void setPositionCount(std::size_t n) { positions.resize(n, Vec3(0)); }
  // Slot i must exist (see setPositionCount); out of range is logged and ignored.
  void setPosition(std::size_t i, const Vec3& p);
  Vec3 position(std::size_t i) const { return i < positions.size() ? positions[i] : Vec3(0); }
  // The drawn stretches of a segment `length` long, as (from, to) distances along it: the whole
  // of it when solid, else dashes of `dashLength` with gaps as long (at most 4096 of them).
  static std::vector<Vec2> drawnSpans(float length, float dashLength);
};

}  // namespace engine
