/*
 * Bounds-checks point writes and cuts a segment into the stretches to draw.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace engine {

void LineRenderer::setPosition(std::size_t i, const Vec3& p) {
  if (i >= positions.size()) {
    logWarning("line renderer on " + object().path() + ": no point " + std::to_string(i) + " (it has " +
               std::to_string(positions.size()) + "); call setPositionCount first");
    return;
  }
  positions[i] = p;
}

std::vector<Vec2> LineRenderer::drawnSpans(float length, float dashLength) {
  if (length <= 0) return {};
  if (dashLength <= 0) return {Vec2(0, length)};
  // Length 2.5 with dashes of 1 steps by 2, giving (0, 1) and (2, 2.5). The lower bound on the
  // step widens the gaps on very long segments.
  const float step = std::max(dashLength * 2, length / 4096.0f);
  std::vector<Vec2> out;
  for (float from = 0; from < length; from += step) out.emplace_back(from, std::min(from + dashLength, length));
  return out;
}

}  // namespace engine
