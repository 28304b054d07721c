#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

// Triangles ready for the GPU: one vertex per corner (position, normal, texture coordinate).
struct MeshVertex {
  Vec3 position{0};
  Vec3 normal{0, 1, 0};
  Vec2 uv{0};
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  bool empty() const { return indices.empty(); }
};

// The built-in shapes, sized as the scene files expect: a unit cube, a sphere of diameter 1,
// a capsule 2 high and 1 wide, a cylinder 2 high and 1 wide, a 10 x 10 plane facing up and a
// unit quad facing -z (so it is seen from a camera looking along +z).
MeshData primitiveMesh(const std::string& name);

// Wavefront OBJ text (v, vt, vn, f with polygons fanned into triangles; negative indices count
// from the end). False with an error naming the line when the text is not usable.
bool parseObj(const std::string& text, const std::string& fileName, MeshData& out, std::string& error);

}  // namespace engine
