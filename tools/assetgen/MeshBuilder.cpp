/*
 * Builds an indexed triangle mesh from simple solids and prints it as OBJ text with extra lines
 * for a skeleton. Every shape ends in addVertex, which applies the part's transform at once, and
 * addTriangle, which settles the winding from the normals; the round shapes are all profiles
 * handed to lathe. Groups are stored as triangle positions and weights by vertex index, so a group
 * is opened before its parts, while weigh runs after the vertices and the bones it refers to
 * exist.
 */
#include "MeshBuilder.h"

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace assetgen {

// Each call multiplies on the right, so a point meets the steps in reverse: scaled along the
// part's own axes, turned about z, x and y, then moved. The position is therefore not scaled.
glm::mat4 place(glm::vec3 position, glm::vec3 scale, glm::vec3 rotationDegrees) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
  m = glm::rotate(m, glm::radians(rotationDegrees.y), {0, 1, 0});
  m = glm::rotate(m, glm::radians(rotationDegrees.x), {1, 0, 0});
  m = glm::rotate(m, glm::radians(rotationDegrees.z), {0, 0, 1});
  return glm::scale(m, scale);
}

// A group is only the triangle count at this moment; it runs until the next group's start.
void MeshBuilder::group(const std::string& name) { groups_.emplace_back(name, triangles_.size()); }

uint32_t MeshBuilder::addVertex(const glm::mat4& xf, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
  // The inverse transpose keeps normals perpendicular under uneven scale. With scale (2, 1, 1),
  // normal (1, 1, 0) becomes (0.5, 1, 0), still square to the slope (1, -1, 0) that has become (2,
  // -1, 0). No scale component may be 0, or there is no inverse.
  const glm::mat3 normalXf = glm::transpose(glm::inverse(glm::mat3(xf)));
  const glm::vec3 wp = glm::vec3(xf * glm::vec4(p, 1.0f));
  glm::vec3 wn = normalXf * n;
  const float len = glm::length(wn);
  wn = len > 0.0f ? wn / len : glm::vec3(0, 1, 0);
  vertices_.push_back({wp, wn, uv});
  return static_cast<uint32_t>(vertices_.size() - 1);
}

void MeshBuilder::addTriangle(uint32_t a, uint32_t b, uint32_t c) {
  const glm::vec3 pa = vertices_[a].position, pb = vertices_[b].position, pc = vertices_[c].position;
  const glm::vec3 face = glm::cross(pb - pa, pc - pa);
  // The cross product's length is twice the area, so slivers and collapsed corners are dropped
  // here. Their vertices stay in the mesh, which keeps earlier indices valid.
  if (glm::length(face) < 1e-10f) return;
  const glm::vec3 avg = vertices_[a].normal + vertices_[b].normal + vertices_[c].normal;
  // Callers may pass corners in either order, also under a mirroring transform, as long as the
  // normals point outwards.
  if (glm::dot(face, avg) < 0.0f) std::swap(b, c);
  triangles_.push_back({a, b, c});
}

void MeshBuilder::box(const glm::mat4& xf, glm::vec3 size) {
  const glm::vec3 h = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (int sign = -1; sign <= 1; sign += 2) {
      glm::vec3 n(0.0f);
      n[axis] = static_cast<float>(sign);
      // Each face gets four vertices of its own, 24 for the box, since a shared corner could not
      // hold three flat normals.
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      uint32_t idx[4];
      for (int k = 0; k < 4; ++k) {
        // The corners go round the face as (-,-), (+,-), (+,+), (-,+), so both triangles below
        // share the diagonal 0-2.
        const float su = (k == 1 || k == 2) ? 1.0f : -1.0f;
        const float sv = (k >= 2) ? 1.0f : -1.0f;
        glm::vec3 p(0.0f);
        p[axis] = sign * h[axis];
        p[u] = su * h[u];
        p[v] = sv * h[v];
        idx[k] = addVertex(xf, p, n, {su * 0.5f + 0.5f, sv * 0.5f + 0.5f});
      }
      addTriangle(idx[0], idx[1], idx[2]);
      addTriangle(idx[0], idx[2], idx[3]);
    }
  }
}

// Needs at least two profile points, and neighbouring points must differ, as a step of zero length
// has no normal.
void MeshBuilder::lathe(const glm::mat4& xf, const std::vector<glm::vec2>& profile, int segments, bool smooth) {
  const size_t n = profile.size();
  // 2D normals on the right of each profile step (the solid is on the left).
  std::vector<glm::vec2> segNormal(n - 1);
  std::vector<float> along(n, 0.0f);
  for (size_t i = 0; i + 1 < n; ++i) {
    const glm::vec2 d = profile[i + 1] - profile[i];
    // Turns the step a quarter to its right: going up, (0, 1) gives (1, 0), away from the axis.
    segNormal[i] = glm::normalize(glm::vec2(d.y, -d.x));
    along[i + 1] = along[i] + glm::length(d);
  }
  const float total = along.back() > 0.0f ? along.back() : 1.0f;
  // Angle 0 lies on +z and grows towards +x. The texture's v follows the distance walked along the
  // profile, not the height.
  auto ringVertex = [&](size_t i, int s, glm::vec2 n2) {
    const float phi = 2.0f * std::numbers::pi_v<float> * s / segments;
    const float cs = std::cos(phi), sn = std::sin(phi);
    const glm::vec2 p = profile[i];
    return addVertex(xf, {p.x * sn, p.y, p.x * cs}, glm::vec3(n2.x * sn, n2.y, n2.x * cs),
                     {static_cast<float>(s) / segments, along[i] / total});
  };
  // Every band makes its own two rings, so flat bands keep hard edges and smooth ones only have to
  // agree on normals.
  for (size_t i = 0; i + 1 < n; ++i) {
    glm::vec2 n0 = segNormal[i], n1 = segNormal[i];
    if (smooth) {
      // The band before computes the same average for its upper ring, so the shading meets without
      // a step.
      if (i > 0) n0 = glm::normalize(segNormal[i - 1] + segNormal[i]);
      if (i + 2 < n) n1 = glm::normalize(segNormal[i] + segNormal[i + 1]);
      // Points on the axis take the axis direction, so poles shade evenly.
      if (profile[i].x == 0.0f) n0 = {0.0f, n0.y >= 0.0f ? 1.0f : -1.0f};
      if (profile[i + 1].x == 0.0f) n1 = {0.0f, n1.y >= 0.0f ? 1.0f : -1.0f};
    }
    std::vector<uint32_t> lo, hi;
    // The last column repeats the first position with u = 1, so the texture does not run backwards
    // across the seam.
    for (int s = 0; s <= segments; ++s) {
      lo.push_back(ringVertex(i, s, n0));
      hi.push_back(ringVertex(i + 1, s, n1));
    }
    for (int s = 0; s < segments; ++s) {
      // Where a ring has radius 0, one of these two triangles collapses and addTriangle drops it.
      addTriangle(lo[s], lo[s + 1], hi[s + 1]);
      addTriangle(lo[s], hi[s + 1], hi[s]);
    }
  }
}

void MeshBuilder::prism(const glm::mat4& xf, const std::vector<glm::vec2>& outline, float depth) {
  const float h = depth * 0.5f;
  glm::vec2 lo = outline.front(), hi = outline.front();
  for (const glm::vec2& p : outline) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Stretches the outline's bounding box over 0..1; the tiny floor prevents a division by zero.
  auto uvOf = [&](glm::vec2 p) { return (p - lo) / glm::max(hi - lo, glm::vec2(1e-6f)); };
  for (int side = -1; side <= 1; side += 2) {
    std::vector<uint32_t> cap;
    for (const glm::vec2& p : outline) cap.push_back(addVertex(xf, {p.x, p.y, side * h}, {0, 0, side}, uvOf(p)));
    // A fan from corner 0, which covers the outline correctly only if it is convex.
    for (size_t i = 1; i + 1 < cap.size(); ++i) addTriangle(cap[0], cap[i], cap[i + 1]);
  }
  glm::vec2 centre(0.0f);
  for (const glm::vec2& p : outline) centre += p;
  centre /= static_cast<float>(outline.size());
  for (size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    glm::vec2 n2 = glm::normalize(glm::vec2(b.y - a.y, a.x - b.x));
    // The mean of the corners lies inside a convex outline, so a normal pointing towards it is
    // flipped. The outline may thus run in either direction.
    if (glm::dot(n2, (a + b) * 0.5f - centre) < 0.0f) n2 = -n2;
    const glm::vec3 n(n2, 0.0f);
    const uint32_t v0 = addVertex(xf, {a, -h}, n, {0, 0}), v1 = addVertex(xf, {b, -h}, n, {1, 0});
    const uint32_t v2 = addVertex(xf, {b, h}, n, {1, 1}), v3 = addVertex(xf, {a, h}, n, {0, 1});
    addTriangle(v0, v1, v2);
    addTriangle(v0, v2, v3);
  }
}

void MeshBuilder::sphere(const glm::mat4& xf, int segments, int rings) {
  std::vector<glm::vec2> profile;
  for (int r = 0; r <= rings; ++r) {
    const float a = std::numbers::pi_v<float> * r / rings;
    // The poles are set to exactly 0 because lathe compares the radius with 0 and a rounded sine
    // of pi would miss. Running from the bottom up keeps the solid on the left.
    profile.push_back({r == 0 || r == rings ? 0.0f : std::sin(a), -std::cos(a)});
  }
  lathe(xf, profile, segments, true);
}

void MeshBuilder::cylinder(const glm::mat4& xf, float radius, float height, int segments) {
  // Out along the base, up the wall and back to the axis: three bands, with both ends closed.
  lathe(xf, {{0, 0}, {radius, 0}, {radius, height}, {0, height}}, segments, false);
}

void MeshBuilder::cone(const glm::mat4& xf, float radius, float height, int segments) {
  lathe(xf, {{0, 0}, {radius, 0}, {0, height}}, segments, false);
}

std::array<glm::vec3, 2> MeshBuilder::bounds() const {
  // An empty mesh returns these start values, with the low corner above the high one.
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (const Vertex& v : vertices_) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  return {lo, hi};
}

int MeshBuilder::bone(const std::string& name, int parent, glm::vec3 head) {
  // Parents before children means index 0 is the root, and toObj can print each parent's name
  // after that parent's own line.
  if (parent >= int(bones_.size()) || (parent < 0 && !bones_.empty()))
    throw std::runtime_error("bone " + name + ": the parent must be an earlier bone, and only the first bone has none");
  bones_.push_back({name, parent, head});
  return int(bones_.size()) - 1;
}

void MeshBuilder::weigh(size_t firstVertex, const std::function<Weights(glm::vec3)>& fn) {
  weights_.resize(vertices_.size());
  for (size_t i = firstVertex; i < vertices_.size(); ++i) {
    Weights w = fn(vertices_[i].position);
    // Zero weights go first so they cannot take one of the four places.
    std::erase_if(w, [](const auto& bw) { return bw.second <= 0.0f; });
    std::stable_sort(w.begin(), w.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    if (w.size() > 4) w.resize(4);
    if (w.empty()) {
      weights_[i] = {};  // on the root bone
      continue;
    }
    float sum = 0;
    for (const auto& [b, weight] : w) {
      if (b < 0 || b >= int(bones_.size())) throw std::runtime_error("a vertex weight names bone " + std::to_string(b));
      sum += weight;
    }
    // Divides by the sum of the kept weights: 0.5, 0.2, 0.1, 0.1 out of five add up to 0.9, so the
    // first becomes 0.556.
    for (auto& bw : w) bw.second /= sum;
    weights_[i] = w;
  }
}

std::string MeshBuilder::toObj(const std::string& objectName) const {
  std::string out = "# Paw Ruins low-poly mesh, metres, y up, facing +z\no " + objectName + "\n";
  char line[160];
  // Our own statements for the skin: "bone NAME PARENT x y z" (PARENT "-" for the root) and,
  // after each "v", "vw BONE WEIGHT ..." for that position.
  for (const Bone& b : bones_) {
    std::snprintf(line, sizeof line, "bone %s %s %.4f %.4f %.4f\n", b.name.c_str(),
                  b.parent < 0 ? "-" : bones_[size_t(b.parent)].name.c_str(), b.head.x, b.head.y, b.head.z);
    out += line;
  }
  for (size_t i = 0; i < vertices_.size(); ++i) {
    const Vertex& v = vertices_[i];
    std::snprintf(line, sizeof line, "v %.4f %.4f %.4f\n", v.position.x, v.position.y, v.position.z);
    out += line;
    if (!skinned()) continue;
    const Weights none{{0, 1.0f}};
    // Vertices that weigh never reached, including those added after its last call, follow bone 0.
    const Weights& w = i < weights_.size() && !weights_[i].empty() ? weights_[i] : none;
    out += "vw";
    for (const auto& [b, weight] : w) {
      std::snprintf(line, sizeof line, " %d %.4f", b, weight);
      out += line;
    }
    out += "\n";
  }
  for (const Vertex& v : vertices_) {
    std::snprintf(line, sizeof line, "vt %.4f %.4f\n", v.uv.x, v.uv.y);
    out += line;
  }
  for (const Vertex& v : vertices_) {
    std::snprintf(line, sizeof line, "vn %.4f %.4f %.4f\n", v.normal.x, v.normal.y, v.normal.z);
    out += line;
  }
  size_t nextGroup = 0;
  for (size_t t = 0; t < triangles_.size(); ++t) {
    // Several groups can start at the same triangle, hence a loop. One opened after the last
    // triangle is not printed.
    while (nextGroup < groups_.size() && groups_[nextGroup].second <= t) {
      // A group whose parts were all degenerate prints as an empty "g" line, which readers accept.
      out += "g " + groups_[nextGroup].first + "\n";
      ++nextGroup;
    }
    const auto& tri = triangles_[t];
    // OBJ counts from 1, and positions, uvs and normals were written in the same order, so one
    // number serves all three.
    std::snprintf(line, sizeof line, "f %u/%u/%u %u/%u/%u %u/%u/%u\n", tri[0] + 1, tri[0] + 1, tri[0] + 1, tri[1] + 1,
                  tri[1] + 1, tri[1] + 1, tri[2] + 1, tri[2] + 1, tri[2] + 1);
    out += line;
  }
  return out;
}

}  // namespace assetgen
