/*
 * Feeds short OBJ texts to parseObj and checks how the "g" lines divide the index list into
 * submeshes. Each submesh is a first and a count into the shared indices, which in turn pick
 * vertices, so the ranges must follow one another without gaps.
 */
#include <gtest/gtest.h>

#include "platform/desktop/MeshData.h"

namespace {

using engine::MeshData;

// Two groups in file order: a triangle, then a square fanned into two triangles.
const char* kTwoGroups =
    "o thing\n"
    "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 5 0 0\nv 6 0 0\nv 6 1 0\nv 5 1 0\n"
    "g first\n"
    "f 1 2 3\n"
    "g second\n"
    "f 4 5 6 7\n";

TEST(ObjSubmeshes, EachGroupIsAnIndexRangeInFileOrder) {
  MeshData m;
  std::string error;
  ASSERT_TRUE(engine::parseObj(kTwoGroups, "two.obj", m, error)) << error;
  // 3 for the triangle plus 2 x 3 for the square. The loops below read up to index 8, so a shorter
  // list must stop the test here.
  ASSERT_EQ(m.indices.size(), 9u);
  // The "o" line and the vertices ahead of "g first" make no part of their own, as no face
  // precedes that group.
  ASSERT_EQ(m.submeshes.size(), 2u);
  EXPECT_EQ(m.submeshes[0].name, "first");
  EXPECT_EQ(m.submeshes[0].first, 0u);
  EXPECT_EQ(m.submeshes[0].count, 3u);
  EXPECT_EQ(m.submeshes[1].name, "second");
  EXPECT_EQ(m.submeshes[1].first, 3u);
  EXPECT_EQ(m.submeshes[1].count, 6u);
  // The ranges hold their own group's corners: the triangle left of x = 2, the square right.
  for (std::uint32_t i = 0; i < 3; ++i) EXPECT_LT(m.vertices[m.indices[i]].position.x, 2.0f) << i;
  for (std::uint32_t i = 3; i < 9; ++i) EXPECT_GT(m.vertices[m.indices[i]].position.x, 4.0f) << i;
}

TEST(ObjSubmeshes, FacesBeforeTheFirstGroupLeadAndEmptyGroupsKeepTheirPlace) {
  const char* text =
      "v 0 0 0\nv 1 0 0\nv 0 1 0\n"
      "f 1 2 3\n"
      "g empty\n"
      "g last\n"
      "f 3 2 1\nf 1 3 2\n";
  MeshData m;
  std::string error;
  ASSERT_TRUE(engine::parseObj(text, "lead.obj", m, error)) << error;
  ASSERT_EQ(m.submeshes.size(), 3u);
  EXPECT_EQ(m.submeshes[0].first, 0u);
  EXPECT_EQ(m.submeshes[0].count, 3u);
  EXPECT_EQ(m.submeshes[1].name, "empty");
  EXPECT_EQ(m.submeshes[1].count, 0u);
  EXPECT_EQ(m.submeshes[2].name, "last");
  // The lead's 3 indices plus none from the empty group.
  EXPECT_EQ(m.submeshes[2].first, 3u);
  EXPECT_EQ(m.submeshes[2].count, 6u);
}

TEST(ObjSubmeshes, NoGroupsGiveOnePartOfEverything) {
  MeshData m;
  std::string error;
  ASSERT_TRUE(engine::parseObj("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", "plain.obj", m, error)) << error;
  ASSERT_EQ(m.submeshes.size(), 1u);
  EXPECT_EQ(m.submeshes[0].first, 0u);
  EXPECT_EQ(m.submeshes[0].count, 3u);
}

}  // namespace
