#include "platform/desktop/MeshCache.h"


#include "platform/core/AssetStore.h"
#include "platform/core/Log.h"
#include "platform/render/MeshAsset.h"

namespace engine {

namespace {
std::unique_ptr<GpuMesh> upload(const MeshData& m) {
  auto g = std::make_unique<GpuMesh>();
  g->vao = gl::makeVertexArray();
  g->vertices = gl::makeBuffer();
  g->indices = gl::makeBuffer();
  glBindVertexArray(g->vao.get());
  glBindBuffer(GL_ARRAY_BUFFER, g->vertices.get());
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m.vertices.size() * sizeof(MeshVertex)), m.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->indices.get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * sizeof(std::uint32_t)), m.indices.data(), GL_STATIC_DRAW);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
  glBindVertexArray(0);
  g->indexCount = GLsizei(m.indices.size());
  for (auto& part : m.submeshes) g->submeshes.push_back({GLsizei(part.first), GLsizei(part.count)});
  if (g->submeshes.empty()) g->submeshes.push_back({0, g->indexCount});
  g->boundsMin = g->boundsMax = m.vertices.front().position;
  for (auto& v : m.vertices) {
    g->boundsMin = glm::min(g->boundsMin, v.position);
    g->boundsMax = glm::max(g->boundsMax, v.position);
  }
  return g;
}
}  // namespace

const GpuMesh* MeshCache::get(const std::string& name) {
  if (auto it = meshes_.find(name); it != meshes_.end()) return it->second.get();
  auto& slot = meshes_[name];
  MeshData data;
  if (MeshAsset::isPrimitiveName(name)) {
    data = primitiveMesh(name);
  } else {
    std::string text, error;
    if (!assets_.exists(name)) {
      logWarning("renderer: no mesh file \"" + name + "\" in the asset or generated folders; not drawn");
      return nullptr;
    }
    if (!assets_.read(name, text, error)) {
      logWarning("renderer: " + error + "; mesh not drawn");
      return nullptr;
    }
    if (!parseObj(text, assets_.resolve(name), data, error)) {
      logWarning("renderer: " + error + "; mesh not drawn");
      return nullptr;
    }
  }
  if (data.empty()) return nullptr;
  slot = upload(data);
  return slot.get();
}

}  // namespace engine
