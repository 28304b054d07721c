/*
 * Loads meshes by name on first use and keeps them as GPU buffers for later frames. get() takes a
 * built-in primitive or parses an OBJ file, hands the data to upload(), and for a skinned mesh
 * adds the animation clips found by clipsFor(). Problems with the mesh file give null and a
 * warning, while problems with the clips only cost the animation. Uploading needs a current GL
 * context.
 */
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
  // Only meshes with bones enable attributes 11 and 12; the others leave them off in their vertex
  // array.
  if (!m.bones.empty()) {
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, bones)));
    glVertexAttribPointer(12, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, weights)));
    glEnableVertexAttribArray(11);
    glEnableVertexAttribArray(12);
  }
  // The vertex array remembers its index buffer, so it is unbound before other code can bind a
  // different one into it.
  glBindVertexArray(0);
  g->bones = m.bones;
  g->indexCount = GLsizei(m.indices.size());
  for (auto& part : m.submeshes) g->submeshes.push_back({GLsizei(part.first), GLsizei(part.count)});
  // A mesh without parts becomes a single part covering all its indices, so there is always at
  // least one to draw.
  if (g->submeshes.empty()) g->submeshes.push_back({0, g->indexCount});
  // Starting from a real vertex keeps the origin out of the bounds of a mesh that lies away from
  // it; front() needs at least one vertex.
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
  // The empty entry is made before loading, so a mesh that fails is remembered as null and is
  // neither read nor warned about again.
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
  if (slot->skinned()) {
    slot->clips = clipsFor(name);
    // clipBone runs parallel to bones: each entry is that bone's index in the clip library, or -1
    // when there is no library.
    for (auto& b : slot->bones) slot->clipBone.push_back(slot->clips ? slot->clips->boneIndex(b.name) : -1);
  }
  return slot.get();
}

std::shared_ptr<const SkinClipLibrary> MeshCache::clipsFor(const std::string& meshName) {
  // meshes/cat.obj -> animations/cat.json
  std::string stem = meshName.substr(meshName.find_last_of('/') + 1);
  stem = stem.substr(0, stem.find_last_of('.'));
  const std::string path = "animations/" + stem + ".json";
  if (!assets_.exists(path)) {
    logWarning("renderer: no clips \"" + path + "\" for the skinned mesh \"" + meshName + "\"; it keeps its rest pose");
    return nullptr;
  }
  std::string error;
  const Json* j = assets_.json(path, error);
  auto lib = std::make_shared<SkinClipLibrary>();
  std::string first;
  // Only the first problem reported is kept, with its place in the file; an empty pointer means
  // the root and is shown as "/".
  if (j && !parseSkinClips(*j, *lib, [&](const std::string& ptr, const std::string& msg) {
        if (first.empty()) first = (ptr.empty() ? "/" : ptr) + ": " + msg;
      }))
    error = first;
  // With a null j, error still holds what assets_.json() reported; otherwise it was replaced by
  // the first parse problem.
  if (!j || !first.empty()) {
    logWarning("renderer: " + assets_.resolve(path) + ": " + error + "; the mesh \"" + meshName + "\" keeps its rest pose");
    return nullptr;
  }
  return lib;
}

}  // namespace engine
