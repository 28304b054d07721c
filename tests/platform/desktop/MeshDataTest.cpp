/*
 * Checks the geometry that reaches the renderer, both built from a primitive's name and parsed
 * from OBJ text. The primitive tests measure each mesh's bounds, then walk its index list three at
 * a time to compare winding with normals. The OBJ tests feed small texts to the parser and look at
 * the vertices and indices it fills in, or at the message it leaves when it refuses the text.
 */
#include <gtest/gtest.h>

#include "platform/desktop/MeshData.h"

namespace {

using engine::MeshData;
using engine::Vec3;

// Starts from the first vertex, so the mesh must not be empty; the shape test asserts that before
// it calls this.
Vec3 boundsMin(const MeshData& m) {
  Vec3 v = m.vertices.front().position;
  for (auto& x : m.vertices) v = glm::min(v, x.position);
  return v;
}
Vec3 boundsMax(const MeshData& m) {
  Vec3 v = m.vertices.front().position;
  for (auto& x : m.vertices) v = glm::max(v, x.position);
  return v;
}

struct PrimitiveCase {
  const char* name;
  Vec3 size;  // extent of the bounds
};

class PrimitiveShapes : public testing::TestWithParam<PrimitiveCase> {};

// Sizes as the scene files assume them: a unit cube, a sphere of diameter 1, capsule and
// cylinder 1 wide and 2 high, a 10 x 10 plane, a unit quad.
INSTANTIATE_TEST_SUITE_P(Desktop, PrimitiveShapes,
                         testing::Values(PrimitiveCase{"cube", {1, 1, 1}}, PrimitiveCase{"sphere", {1, 1, 1}}, PrimitiveCase{"capsule", {1, 2, 1}},
                                         PrimitiveCase{"cylinder", {1, 2, 1}}, PrimitiveCase{"plane", {10, 0, 10}}, PrimitiveCase{"quad", {1, 1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(PrimitiveShapes, HaveTheirSizeAndFaceOutwards) {
  const MeshData m = engine::primitiveMesh(GetParam().name);
  ASSERT_FALSE(m.empty());
  // The loop below reads indices i to i + 2, so a count that is no multiple of 3 would run past
  // the end.
  ASSERT_EQ(m.indices.size() % 3, 0u);
  const Vec3 size = boundsMax(m) - boundsMin(m);
  for (int a = 0; a < 3; ++a) EXPECT_NEAR(size[a], GetParam().size[a], 1e-4f) << "axis " << a;
  // The renderer culls by winding: every triangle must wind so that its geometric normal
  // (b - a) x (c - a) agrees with its vertices' normals, and those point away from the middle.
  const Vec3 middle = (boundsMin(m) + boundsMax(m)) * 0.5f;
  int degenerate = 0;
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    const auto& a = m.vertices[m.indices[i]];
    const auto& b = m.vertices[m.indices[i + 1]];
    const auto& c = m.vertices[m.indices[i + 2]];
    const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    // A triangle with no area has a zero cross product and so no direction to compare.
    if (glm::length(n) < 1e-9f) {
      ++degenerate;  // the poles of a sphere
      continue;
    }
    EXPECT_GT(glm::dot(n, a.normal + b.normal + c.normal), 0) << "triangle " << i / 3 << " winds against its normals";
    const Vec3 centre = (a.position + b.position + c.position) / 3.0f;
    // The flat shapes are left out: their middle lies in the same plane as each triangle, so the
    // dot product is zero but for rounding and tells nothing about facing.
    if (std::string(GetParam().name) != "plane" && std::string(GetParam().name) != "quad") {
      EXPECT_GE(glm::dot(n, centre - middle), 0) << "triangle " << i / 3 << " faces inwards";
    }
  }
  // Fails if every triangle was skipped as degenerate, since the checks in the loop would then
  // have tested nothing.
  EXPECT_LT(degenerate, int(m.indices.size() / 3));
}

TEST(DesktopPrimitives, QuadFacesMinusZAndPlaneFacesUp) {
  EXPECT_EQ(engine::primitiveMesh("quad").vertices[0].normal, Vec3(0, 0, -1));
  EXPECT_EQ(engine::primitiveMesh("plane").vertices[0].normal, Vec3(0, 1, 0));
  EXPECT_TRUE(engine::primitiveMesh("teapot").empty());
}

TEST(DesktopObjFile, ReadsPositionsUvsNormalsAndFansPolygons) {
  const std::string text =
      "# a unit square in the xz plane, as one quad\n"
      "o square\n"
      "v 0 0 0\nv 1 0 0\nv 1 0 1\nv 0 0 1\n"
      "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
      "vn 0 1 0\n"
      "f 1/1/1 4/4/1 3/3/1 2/2/1\n";
  MeshData m;
  std::string error;
  ASSERT_TRUE(engine::parseObj(text, "square.obj", m, error)) << error;
  // A quad fans into two triangles over four distinct corners.
  EXPECT_EQ(m.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
  ASSERT_EQ(m.vertices.size(), 4u);
  // Vertices follow the order of the face's corners, not of the "v" lines: the face lists 1, 4, 3,
  // 2, so vertex 1 holds the file's fourth position, (0, 0, 1), and vertex 2 its third uv, (1, 1).
  EXPECT_EQ(m.vertices[1].position, Vec3(0, 0, 1));
  EXPECT_EQ(m.vertices[2].uv, engine::Vec2(1, 1));
  EXPECT_EQ(m.vertices[3].normal, Vec3(0, 1, 0));
}

TEST(DesktopObjFile, NegativeIndicesAndMissingNormals) {
  // Counter-clockwise seen from +y: (0,0,0) (0,0,1) (1,0,0); the normal is computed as +y.
  const std::string text = "v 0 0 0\nv 0 0 1\nv 1 0 0\nf -3 -2 -1\n";
  // Negative indices count back from the latest position: with three read, -3 -2 -1 mean 1 2 3.
  MeshData m;
  std::string error;
  ASSERT_TRUE(engine::parseObj(text, "tri.obj", m, error)) << error;
  ASSERT_EQ(m.vertices.size(), 3u);
  for (auto& v : m.vertices) EXPECT_NEAR(glm::distance(v.normal, Vec3(0, 1, 0)), 0, 1e-6f);
}

struct BadObj {
  const char* text;
  const char* expected;  // part of the message
};

class DesktopObjErrors : public testing::TestWithParam<BadObj> {};

// Names are matched to the cases by position alone, so a new case needs its name at the same place
// in this list; without it the index runs past the array.
std::string badObjName(std::size_t i) {
  static const char* const names[] = {"MissingPosition", "TooFewCorners", "ShortVertex", "MissingUv", "NoFaces"};
  return names[i];
}

INSTANTIATE_TEST_SUITE_P(Desktop, DesktopObjErrors,
                         testing::Values(BadObj{"v 0 0 0\nv 1 0 0\nf 1 2 3\n", "bad.obj:3: face corner \"3\" names no position among the 2"},
                                         BadObj{"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2\n", "bad.obj:4: a face needs at least three corners"},
                                         BadObj{"v 0 0\n", "bad.obj:1: expected three numbers after \"v\""},
                                         BadObj{"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1/9 2 3\n", "names no texture coordinate"},
                                         BadObj{"v 0 0 0\n", "bad.obj:0: no faces"}),
                         [](const auto& info) { return badObjName(info.index); });

TEST_P(DesktopObjErrors, NameTheFileAndLine) {
  MeshData m;
  std::string error;
  EXPECT_FALSE(engine::parseObj(GetParam().text, "bad.obj", m, error));
  // Searches for a part of the message, so a case may leave out the file and line, as the missing
  // uv one does.
  EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

}  // namespace
