// Skinned OBJ meshes: the bone and weight statements, their errors, and the palette a pose
// makes from them.
#include <gtest/gtest.h>

#include "platform/desktop/MeshData.h"
#include "platform/desktop/SkinPalette.h"

namespace {

using engine::MeshData;
using engine::Vec3;

// A leg: a hip at the origin and a knee 1 m down; the foot hangs on the knee, the middle
// vertex is shared half and half.
const char* kLeg =
    "bone hip - 0 0 0\n"
    "bone knee hip 0 -1 0\n"
    "v 0 0 0\nvw 0 1\n"
    "v 0 -1 0\nvw 0 0.5 1 0.5\n"
    "v 0.1 -2 0\nvw 1 3\n"
    "f 1 2 3\n";

}  // namespace

TEST(ObjSkin, BonesAndWeightsReachEveryCornerOfTheirPosition) {
  MeshData m;
  std::string error;
  ASSERT_TRUE(engine::parseObj(kLeg, "leg.obj", m, error)) << error;
  ASSERT_EQ(m.bones.size(), 2u);
  EXPECT_EQ(m.bones[1].name, "knee");
  EXPECT_EQ(m.bones[1].parent, 0);
  EXPECT_EQ(m.bones[1].head, Vec3(0, -1, 0));
  ASSERT_EQ(m.vertices.size(), 3u);
  EXPECT_EQ(m.vertices[1].bones, engine::Vec4(0, 1, 0, 0));
  EXPECT_EQ(m.vertices[1].weights, engine::Vec4(0.5f, 0.5f, 0, 0));
  EXPECT_EQ(m.vertices[2].bones.x, 1.0f);
  EXPECT_FLOAT_EQ(m.vertices[2].weights.x, 1.0f);  // normalised
  // A mesh without a skin keeps every vertex whole on bone 0, and no bones.
  MeshData plain;
  ASSERT_TRUE(engine::parseObj("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", "plain.obj", plain, error)) << error;
  EXPECT_TRUE(plain.bones.empty());
  EXPECT_EQ(plain.vertices[0].weights, engine::Vec4(1, 0, 0, 0));
}

TEST(ObjSkin, BadSkinStatementsNameTheirLine) {
  std::string manyBones = "bone b0 - 0 0 0\n";
  for (int i = 1; i <= 16; ++i) manyBones += "bone b" + std::to_string(i) + " b0 0 0 0\n";
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"bone a - 0 0 0\nbone b c 0 0 0\n", "bad.obj:2: bone \"b\" names parent \"c\", which is not an earlier bone"},
      {"bone a - 0 0 0\nbone b - 0 0 0\n", "bad.obj:2: bone \"b\" has no parent; only the first bone may be the root"},
      {"bone a - 0 0\n", "bad.obj:1: expected \"bone NAME PARENT x y z\""},
      {"bone a - 0 0 0\nvw 0 1\n", "bad.obj:2: \"vw\" before any \"v\""},
      {"bone a - 0 0 0\nv 0 0 0\nvw 1 1\n", "bad.obj:3: weight for bone 1, but there are 1 bones"},
      {"bone a - 0 0 0\nv 0 0 0\nvw 0 1\nvw 0 1\n", "bad.obj:4: a second \"vw\" for one position"},
      {"bone a - 0 0 0\nv 0 0 0\nvw 0 0\n", "bad.obj:3: a vertex weight needs at least one bone with a weight above 0"},
      {"bone a - 0 0 0\nv 0 0 0\nvw 0 1 0 1 0 1 0 1 0 1\n", "bad.obj:3: expected up to four pairs of a bone index and a weight"},
      {manyBones, "bad.obj:17: more than 16 bones"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    MeshData m;
    std::string error;
    EXPECT_FALSE(engine::parseObj(c.text + "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", "bad.obj", m, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(ObjSkin, APoseBendsTheChildAboutItsHeadAndCarriesItsChildren) {
  MeshData m;
  std::string error;
  ASSERT_TRUE(engine::parseObj(kLeg, "leg.obj", m, error)) << error;
  // The knee bent 90 degrees about x (the foot swings from -y to -z), the whole leg raised 0.5.
  const std::vector<engine::Quat> turns{engine::Quat(1, 0, 0, 0), glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0))};
  engine::Mat4 palette[2];
  engine::skinPalette(m.bones, {0, 1}, turns, 0.5f, palette);
  const auto at = [&](int bone, Vec3 p) { return Vec3(palette[bone] * engine::Vec4(p, 1)); };
  const auto near = [](Vec3 a, Vec3 b) { return glm::length(a - b) < 1e-5f; };
  EXPECT_PRED2(near, at(0, {0, 0, 0}), Vec3(0, 0.5f, 0));
  EXPECT_PRED2(near, at(1, {0, -1, 0}), Vec3(0, -0.5f, 0));     // the knee stays on the leg
  EXPECT_PRED2(near, at(1, {0.1f, -2, 0}), Vec3(0.1f, -0.5f, -1));  // the foot swung to -z
  // The hip turned instead: the knee goes with it.
  engine::skinPalette(m.bones, {1, 0}, turns, 0, palette);
  EXPECT_PRED2(near, at(1, {0, -1, 0}), Vec3(0, 0, -1));
  // A bone the clips do not know stays in its rest pose.
  engine::skinPalette(m.bones, {-1, -1}, turns, 0, palette);
  EXPECT_PRED2(near, at(1, {0.1f, -2, 0}), Vec3(0.1f, -2, 0));
}
