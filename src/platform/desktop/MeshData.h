#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

// Triangles ready for the GPU: one vertex per corner (position, normal, texture coordinate,
// and for a skinned mesh up to four bones with their weights).
struct MeshVertex {
  Vec3 position{0};
  Vec3 normal{0, 1, 0};
  Vec2 uv{0};
  Vec4 bones{0};
  Vec4 weights{1, 0, 0, 0};
};

// The bones a skinned mesh may have: the shaders' palette holds this many.
inline constexpr std::size_t kMaxMeshBones = 16;

// A joint of a skinned mesh: its head in the rest pose (mesh space, unrotated) and its parent,
// an earlier bone (-1 for the root).
struct MeshBone {
  std::string name;
  int parent = -1;
  Vec3 head{0};
};

// A run of `indices` drawn with one material: [first, first + count).
struct SubMesh {
  std::string name;
  std::uint32_t first = 0;
  std::uint32_t count = 0;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  // The parts in order, covering `indices` end to end; none means one part of all indices.
  std::vector<SubMesh> submeshes;
  std::vector<MeshBone> bones;  // none: not skinned
  bool empty() const { return indices.empty(); }
};

// The built-in shapes, sized as the scene files expect: a unit cube, a sphere of diameter 1,
// a capsule 2 high and 1 wide, a cylinder 2 high and 1 wide, a 10 x 10 plane facing up and a
// unit quad facing -z (so it is seen from a camera looking along +z).
MeshData primitiveMesh(const std::string& name);

// Wavefront OBJ text (v, vt, vn, f with polygons fanned into triangles; negative indices count
// from the end). Each "g" line starts a submesh (kept even when it has no faces, so that the
// parts stay in step with a renderer's materials); faces before the first "g" form a leading
// submesh of their own. Two statements of our own carry a skin: "bone NAME PARENT x y z"
// (PARENT an earlier bone or "-") and, after a "v", "vw BONE WEIGHT ..." (at most four pairs,
// bones by index) for that position. False with an error naming the line when the text is not
// usable.
bool parseObj(const std::string& text, const std::string& fileName, MeshData& out, std::string& error);

}  // namespace engine
