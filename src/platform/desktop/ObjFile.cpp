/*
 * Turns the text of a mesh file into indexed triangles, in one pass over the lines and a closing
 * step for normals. Positions, normals, texture coordinates and bone weights gather in tables that
 * face corners refer to by index, so a line can only use what stands above it. Each distinct
 * combination of indices becomes one vertex. Faces add to the last submesh, whose count is filled
 * in when the next one starts or the text ends.
 */
#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>
#include <tuple>

#include "platform/desktop/MeshData.h"

namespace engine {

namespace {

// An index of an OBJ face corner: 1-based, negative counts back from the last one read.
bool resolveIndex(const std::string& text, std::size_t count, int& out) {
  // A part left out, as the middle one in "3//2", is valid and gives -1. The caller checks for an
  // empty position itself, as that one may not be missing.
  if (text.empty()) {
    out = -1;
    return true;
  }
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v == 0) return false;
  // With 5 entries read, "5" and "-1" both give 4 and "-5" gives 0, while "6" and "-6" fall
  // outside and are refused. The sum is done in 64 bits so that a large count does not wrap.
  const long long i = v > 0 ? v - 1 : static_cast<long long>(count) + v;
  if (i < 0 || i >= static_cast<long long>(count)) return false;
  out = int(i);
  return true;
}

}  // namespace

// On failure `out` keeps whatever was read up to the bad line, so callers must go by the return
// value.
bool parseObj(const std::string& text, const std::string& fileName, MeshData& out, std::string& error) {
  out = {};
  std::vector<Vec3> positions, normals;
  std::vector<Vec2> uvs;
  std::vector<std::pair<Vec4, Vec4>> skin;  // bones and weights per position
  std::map<std::tuple<int, int, int>, std::uint32_t> corners;
  std::vector<std::uint32_t> missingNormal;  // vertices whose normal comes from their faces
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    error = fileName + ":" + std::to_string(lineNo) + ": " + why;
    return false;
  };
  // Closes the open submesh at the current end of the indices.
  auto closePart = [&] {
    // The count is the growth since the part began: one opened at index 6 and closed at 18 has 12.
    if (!out.submeshes.empty()) out.submeshes.back().count = std::uint32_t(out.indices.size()) - out.submeshes.back().first;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    std::istringstream words(line);
    std::string kind;
    if (!(words >> kind) || kind[0] == '#') continue;
    if (kind == "v" || kind == "vn") {
      Vec3 p;
      if (!(words >> p.x >> p.y >> p.z)) return fail("expected three numbers after \"" + kind + "\"");
      (kind == "v" ? positions : normals).push_back(p);
    } else if (kind == "bone") {
      MeshBone b;
      std::string parent;
      if (!(words >> b.name >> parent >> b.head.x >> b.head.y >> b.head.z))
        return fail("expected \"bone NAME PARENT x y z\"");
      if (parent != "-") {
        auto it = std::find_if(out.bones.begin(), out.bones.end(), [&](const MeshBone& o) { return o.name == parent; });
        if (it == out.bones.end()) return fail("bone \"" + b.name + "\" names parent \"" + parent + "\", which is not an earlier bone");
        b.parent = int(it - out.bones.begin());
      } else if (!out.bones.empty()) {
        return fail("bone \"" + b.name + "\" has no parent; only the first bone may be the root");
      }
      if (out.bones.size() >= kMaxMeshBones) return fail("more than " + std::to_string(kMaxMeshBones) + " bones");
      out.bones.push_back(b);
    } else if (kind == "vw") {
      if (positions.empty()) return fail("\"vw\" before any \"v\"");
      // `skin` runs parallel to `positions`; equal sizes mean the latest position already has its
      // weights.
      if (skin.size() >= positions.size()) return fail("a second \"vw\" for one position");
      // Positions passed over without weights follow bone 0 fully. With 2 entries in `skin` and 5
      // positions, this fills places 2 and 3, and the new entry lands at 4, beside its position.
      skin.resize(positions.size() - 1, {Vec4(0), Vec4(1, 0, 0, 0)});
      Vec4 bones(0), weights(0);
      int n = 0;
      for (int bone; words >> bone;) {
        float w = 0;
        if (n == 4 || !(words >> w)) return fail("expected up to four pairs of a bone index and a weight");
        if (bone < 0 || bone >= int(out.bones.size()))
          return fail("weight for bone " + std::to_string(bone) + ", but there are " + std::to_string(out.bones.size()) + " bones");
        bones[n] = float(bone);
        weights[n] = w;
        ++n;
      }
      const float sum = weights.x + weights.y + weights.z + weights.w;
      if (n == 0 || sum <= 0) return fail("a vertex weight needs at least one bone with a weight above 0");
      // Weights are scaled to add up to 1: 2 and 6 become 0.25 and 0.75.
      skin.emplace_back(bones, weights / sum);
    } else if (kind == "vt") {
      Vec2 t;
      if (!(words >> t.x >> t.y)) return fail("expected two numbers after \"vt\"");
      uvs.push_back(t);
    } else if (kind == "f") {
      std::vector<std::uint32_t> face;
      for (std::string corner; words >> corner;) {
        std::string parts[3];
        int part = 0;
        for (char c : corner) {
          if (c == '/') {
            if (++part > 2) return fail("face corner \"" + corner + "\" has more than three parts");
          } else {
            parts[part] += c;
          }
        }
        int vi, ti, ni;
        if (parts[0].empty() || !resolveIndex(parts[0], positions.size(), vi))
          return fail("face corner \"" + corner + "\" names no position among the " + std::to_string(positions.size()) + " read so far");
        if (!resolveIndex(parts[1], uvs.size(), ti)) return fail("face corner \"" + corner + "\" names no texture coordinate");
        if (!resolveIndex(parts[2], normals.size(), ni)) return fail("face corner \"" + corner + "\" names no normal");
        // Corners that agree in all three indices share a vertex. Those without a normal carry -1
        // here, so faces meeting at such a corner also share its computed normal and look smooth
        // across the edge.
        const auto key = std::make_tuple(vi, ti, ni);
        auto it = corners.find(key);
        if (it == corners.end()) {
          MeshVertex v;
          v.position = positions[vi];
          v.uv = ti >= 0 ? uvs[ti] : Vec2(0);
          v.normal = ni >= 0 ? normals[ni] : Vec3(0);
          // The skin is copied when the vertex is first made, so a position's weights must come
          // before the first face that uses it.
          if (std::size_t(vi) < skin.size()) std::tie(v.bones, v.weights) = skin[std::size_t(vi)];
          if (ni < 0) missingNormal.push_back(std::uint32_t(out.vertices.size()));
          it = corners.emplace(key, std::uint32_t(out.vertices.size())).first;
          out.vertices.push_back(v);
        }
        face.push_back(it->second);
      }
      if (face.size() < 3) return fail("a face needs at least three corners, found " + std::to_string(face.size()));
      if (out.submeshes.empty()) out.submeshes.push_back({"", 0, 0});
      // A fan around the first corner: four corners give (0, 1, 2) and (0, 2, 3).
      for (std::size_t i = 1; i + 1 < face.size(); ++i) out.indices.insert(out.indices.end(), {face[0], face[i], face[i + 1]});
    } else if (kind == "g") {
      closePart();
      std::string name, word;
      while (words >> word) name += (name.empty() ? "" : " ") + word;
      out.submeshes.push_back({name, std::uint32_t(out.indices.size()), 0});
    }
    // Other statements (o, s, usemtl, mtllib) do not change the geometry.
  }
  closePart();
  if (out.indices.empty()) {
    lineNo = 0;
    return fail("no faces");
  }
  // Corners without a normal get the sum of their faces' normals.
  if (!missingNormal.empty()) {
    std::vector<char> needsNormal(out.vertices.size(), 0);
    for (auto idx : missingNormal) needsNormal[idx] = 1;
    for (std::size_t i = 0; i + 2 < out.indices.size(); i += 3) {
      MeshVertex* v[3] = {&out.vertices[out.indices[i]], &out.vertices[out.indices[i + 1]], &out.vertices[out.indices[i + 2]]};
      // The cross product is left unnormalized: its length is twice the triangle's area, so larger
      // faces pull the shared normal further their way.
      const Vec3 n = glm::cross(v[1]->position - v[0]->position, v[2]->position - v[0]->position);
      for (auto idx : {out.indices[i], out.indices[i + 1], out.indices[i + 2]})
        if (needsNormal[idx]) out.vertices[idx].normal += n;
    }
    for (auto idx : missingNormal) {
      Vec3& n = out.vertices[idx].normal;
      // Faces without area, or ones that cancel out, leave a sum near zero that cannot be
      // normalized; up stands in for it.
      n = glm::length(n) > 1e-12f ? glm::normalize(n) : Vec3(0, 1, 0);
    }
  }
  return true;
}

}  // namespace engine
