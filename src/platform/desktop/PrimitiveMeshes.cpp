#include <cmath>

#include "platform/desktop/MeshData.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

void addQuad(MeshData& m, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& n) {
  const auto base = std::uint32_t(m.vertices.size());
  m.vertices.push_back({a, n, {0, 0}});
  m.vertices.push_back({b, n, {1, 0}});
  m.vertices.push_back({c, n, {1, 1}});
  m.vertices.push_back({d, n, {0, 1}});
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

MeshData cube() {
  MeshData m;
  const Vec3 normals[6] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
  for (const Vec3& n : normals) {
    const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(0, 0, n.y > 0 ? -1 : 1) : Vec3(0, 1, 0);
    const Vec3 r = glm::cross(u, n);  // counter-clockwise seen from outside
    const Vec3 c = n * 0.5f;
    addQuad(m, c - u * 0.5f - r * 0.5f, c - u * 0.5f + r * 0.5f, c + u * 0.5f + r * 0.5f, c + u * 0.5f - r * 0.5f, n);
  }
  return m;
}

// A surface of revolution around y: profile points (radius, height) from bottom to top, with
// their outward normals in the profile plane.
MeshData lathe(const std::vector<Vec2>& profile, const std::vector<Vec2>& normals, int segments) {
  MeshData m;
  const int rows = int(profile.size());
  for (int r = 0; r < rows; ++r)
    for (int s = 0; s <= segments; ++s) {
      const float a = 2 * kPi * float(s) / float(segments);
      const float ca = std::cos(a), sa = std::sin(a);
      const Vec3 p(profile[r].x * ca, profile[r].y, profile[r].x * sa);
      const Vec3 n = glm::normalize(Vec3(normals[r].x * ca, normals[r].y, normals[r].x * sa));
      m.vertices.push_back({p, n, {float(s) / float(segments), float(r) / float(rows - 1)}});
    }
  for (int r = 0; r + 1 < rows; ++r)
    for (int s = 0; s < segments; ++s) {
      const auto i0 = std::uint32_t(r * (segments + 1) + s), i1 = i0 + 1;
      const auto j0 = i0 + std::uint32_t(segments + 1), j1 = j0 + 1;
      // Seen from outside, the ring goes clockwise with increasing angle: wind to face out.
      for (std::uint32_t i : {i0, j0, i1, i1, j0, j1}) m.indices.push_back(i);
    }
  return m;
}

MeshData sphere(float radius, float centreShift, int rings) {
  std::vector<Vec2> prof, nrm;
  for (int i = 0; i <= rings; ++i) {
    const float t = -kPi / 2 + kPi * float(i) / float(rings);
    // The poles exactly on the axis: cos(±pi/2) in floats is slightly negative, which would
    // turn the last ring inside out.
    const float r = (i == 0 || i == rings) ? 0.0f : radius * std::cos(t);
    prof.push_back({r, radius * std::sin(t) + centreShift});
    nrm.push_back({std::cos(t), std::sin(t)});
  }
  return lathe(prof, nrm, rings * 2);
}

MeshData capsule() {
  // Two half spheres of radius 0.5 whose centres sit 0.5 above and below the middle.
  std::vector<Vec2> prof, nrm;
  const int half = 8;
  for (int i = 0; i <= half; ++i) {
    const float t = -kPi / 2 + (kPi / 2) * float(i) / float(half);
    prof.push_back({i == 0 ? 0.0f : 0.5f * std::cos(t), 0.5f * std::sin(t) - 0.5f});
    nrm.push_back({std::cos(t), std::sin(t)});
  }
  for (int i = 0; i <= half; ++i) {
    const float t = (kPi / 2) * float(i) / float(half);
    prof.push_back({i == half ? 0.0f : 0.5f * std::cos(t), 0.5f * std::sin(t) + 0.5f});
    nrm.push_back({std::cos(t), std::sin(t)});
  }
  return lathe(prof, nrm, 24);
}

MeshData cylinder() {
  MeshData m = lathe({{0.5f, -1}, {0.5f, 1}}, {{1, 0}, {1, 0}}, 24);
  // Caps: a fan around a centre vertex each.
  for (float y : {-1.0f, 1.0f}) {
    const Vec3 n(0, y, 0);
    const auto centre = std::uint32_t(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int s = 0; s <= 24; ++s) {
      const float a = 2 * kPi * float(s) / 24.0f;
      m.vertices.push_back({{0.5f * std::cos(a), y, 0.5f * std::sin(a)}, n, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
    }
    for (std::uint32_t s = 0; s < 24; ++s) {
      const std::uint32_t a = centre + 1 + s, b = a + 1;
      if (y > 0) {
        m.indices.insert(m.indices.end(), {centre, b, a});
      } else {
        m.indices.insert(m.indices.end(), {centre, a, b});
      }
    }
  }
  return m;
}

}  // namespace

MeshData primitiveMesh(const std::string& name) {
  if (name == "cube") return cube();
  if (name == "sphere") return sphere(0.5f, 0, 12);
  if (name == "capsule") return capsule();
  if (name == "cylinder") return cylinder();
  MeshData m;
  if (name == "plane") {
    addQuad(m, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {-5, 0, -5}, {0, 1, 0});
    // Texture coordinates run with +x and +z, as on the other shapes.
    m.vertices[0].uv = {0, 1};
    m.vertices[1].uv = {1, 1};
    m.vertices[2].uv = {1, 0};
    m.vertices[3].uv = {0, 0};
  } else if (name == "quad") {
    addQuad(m, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0, 0, -1});
    // Seen from its front (-z), +x is on the right: u runs with x.
    m.vertices[0].uv = {1, 0};
    m.vertices[1].uv = {0, 0};
    m.vertices[2].uv = {0, 1};
    m.vertices[3].uv = {1, 1};
  }
  return m;
}

}  // namespace engine
