#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/SkinClips.h"
#include "platform/desktop/GlObjects.h"
#include "platform/desktop/MeshData.h"

namespace engine {

class AssetStore;

// A mesh on the GPU: its vertex and index buffers and a vertex array with the per-vertex
// attributes (0 position, 1 normal, 2 uv, and for a skinned mesh 11 bones, 12 weights) bound. The index buffer is split into submeshes in
// file order (at least one), drawn with the renderer's materials by position.
struct GpuMesh {
  struct Range {
    GLsizei first = 0, count = 0;  // in indices
  };
  gl::VertexArray vao;
  gl::Buffer vertices, indices;
  GLsizei indexCount = 0;
  std::vector<Range> submeshes;
  Vec3 boundsMin{0}, boundsMax{0};
  // A skinned mesh's skeleton and its clips (animations/NAME.json for meshes/NAME.obj; none:
  // it keeps its rest pose), with each bone's place among the clips' bones (-1: not moved).
  std::vector<MeshBone> bones;
  std::shared_ptr<const SkinClipLibrary> clips;
  std::vector<int> clipBone;
  bool skinned() const { return !bones.empty(); }
};

// GPU meshes by name: the built-in primitives and OBJ files of the asset folders, built on
// first use. A file that cannot be read is logged once and draws nothing; a skinned mesh whose
// clips cannot be read is logged once and stays in its rest pose.
class MeshCache {
 public:
  explicit MeshCache(AssetStore& assets) : assets_(assets) {}
  // Null when the mesh has nothing to draw.
  const GpuMesh* get(const std::string& name);

 private:
  std::shared_ptr<const SkinClipLibrary> clipsFor(const std::string& meshName);
  AssetStore& assets_;
  std::map<std::string, std::unique_ptr<GpuMesh>> meshes_;
};

}  // namespace engine
