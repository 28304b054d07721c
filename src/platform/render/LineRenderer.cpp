#include "platform/render/LineRenderer.h"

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

}  // namespace engine
