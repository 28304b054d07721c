#pragma once
#include "platform/render/MeshRenderer.h"

namespace engine {

// A mesh renderer whose mesh is bent by the animator's skeleton.
class SkinnedMeshRenderer : public MeshRenderer {
 public:
  bool updateWhenOffscreen = false;

  static void describe(TypeInfo<SkinnedMeshRenderer>& t) {
    describeFields(t);
    t.field("updateWhenOffscreen", &SkinnedMeshRenderer::updateWhenOffscreen);
  }
  bool skinned() const override { return true; }
};

}  // namespace engine
