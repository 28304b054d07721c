#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace assetgen {

// Placement of a part: translate, then rotate (degrees, applied Y·X·Z), then scale.
glm::mat4 place(glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f), glm::vec3 rotationDegrees = glm::vec3(0.0f));

// Builds a low-poly triangle mesh from simple parts and writes it as Wavefront OBJ.
// Every part is given in its own frame and moved by a transform; triangles are wound
// counter-clockwise seen from outside, agreeing with their vertex normals.
class MeshBuilder {
 public:
  struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
  };

  // Later parts belong to the named group (OBJ "g"), so the game can find legs or rotors.
  void group(const std::string& name);

  // A box of `size`, centred on the origin, flat faces.
  void box(const glm::mat4& xf, glm::vec3 size);
  // A surface of revolution about +y: `profile` is (radius, height) points, walked with the
  // solid on the left. Smooth shares normals along the profile; otherwise each band is flat.
  void lathe(const glm::mat4& xf, const std::vector<glm::vec2>& profile, int segments, bool smooth);
  // A convex polygon in the xy plane extruded `depth` along z, centred on z = 0.
  void prism(const glm::mat4& xf, const std::vector<glm::vec2>& outline, float depth);

  // Shapes built on the above, all with their base or centre as noted.
  void sphere(const glm::mat4& xf, int segments, int rings);                     // unit radius, centred
  void cylinder(const glm::mat4& xf, float radius, float height, int segments);  // base at y = 0
  void cone(const glm::mat4& xf, float radius, float height, int segments);      // base at y = 0

  // Skinning. A bone is a joint at `head` (mesh space, in the rest pose) under `parent` (-1 for
  // the root); its index is returned. `weigh` gives each vertex added from `firstVertex` on its
  // bones and weights, worked out from its position; at most four are kept, normalised.
  using Weights = std::vector<std::pair<int, float>>;
  int bone(const std::string& name, int parent, glm::vec3 head);
  void weigh(size_t firstVertex, const std::function<Weights(glm::vec3)>& fn);
  size_t vertexCount() const { return vertices_.size(); }
  bool skinned() const { return !bones_.empty(); }

  size_t triangleCount() const { return triangles_.size(); }
  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<std::array<uint32_t, 3>>& triangles() const { return triangles_; }
  // Lowest and highest corner of all vertices.
  std::array<glm::vec3, 2> bounds() const;

  std::string toObj(const std::string& objectName) const;

 private:
  uint32_t addVertex(const glm::mat4& xf, glm::vec3 p, glm::vec3 n, glm::vec2 uv);
  // Skips degenerate triangles and flips any whose winding disagrees with its normals.
  void addTriangle(uint32_t a, uint32_t b, uint32_t c);

  std::vector<Vertex> vertices_;
  std::vector<std::array<uint32_t, 3>> triangles_;
  std::vector<std::pair<std::string, size_t>> groups_;  // name, first triangle
  struct Bone {
    std::string name;
    int parent;
    glm::vec3 head;
  };
  std::vector<Bone> bones_;
  std::vector<Weights> weights_;  // per vertex once skinned; empty = all on the root bone
};

}  // namespace assetgen
