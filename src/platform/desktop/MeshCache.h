#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/GlObjects.h"
#include "platform/desktop/MeshData.h"

namespace engine {

class AssetStore;

// A mesh on the GPU: its vertex and index buffers and a vertex array with the per-vertex
// attributes (0 position, 1 normal, 2 uv) bound. The index buffer is split into submeshes in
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
};

// GPU meshes by name: the built-in primitives and OBJ files of the asset folders, built on
// first use. A file that cannot be read is logged once and draws nothing.
class MeshCache {
 public:
  explicit MeshCache(AssetStore& assets) : assets_(assets) {}
  // Null when the mesh has nothing to draw.
  const GpuMesh* get(const std::string& name);

 private:
  AssetStore& assets_;
  std::map<std::string, std::unique_ptr<GpuMesh>> meshes_;
};

}  // namespace engine
