#pragma once
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace effects {

// A triangle wave of `t` between 0 and `length`: rises while t goes from 0 to length, falls
// back by 2 * length, and repeats.
inline float pingPong(double t, float length) {
  if (length <= 0) return 0;
  const double period = 2.0 * length;
  double m = std::fmod(t, period);
  if (m < 0) m += period;
  return float(m <= length ? m : period - m);
}

// The plain (not skinned) mesh renderer on an object, or null.
inline engine::MeshRenderer* plainMeshRenderer(const engine::SceneObject& o) {
  for (auto* r : o.getComponents<engine::MeshRenderer>())
    if (!r->skinned()) return r;
  return nullptr;
}

}  // namespace effects
