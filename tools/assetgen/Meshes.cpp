/*
 * Models the game's animals, machines and props from MeshBuilder parts and hands each finished
 * mesh to the output under its name. The cat, rat and robot also get a skeleton; the others are
 * told apart by groups alone. A skinned part follows a fixed order: create its bones, remember the
 * vertex count, add the shapes, then weigh everything added since. Tails are drawn by chain and
 * weighted by alongChain from the same list of points.
 */
#include "Meshes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "AssetOutput.h"
#include "MeshBuilder.h"

namespace assetgen {
namespace {

// A round limb from a to b: a cylinder whose +y axis is turned onto b - a.
void limb(MeshBuilder& m, glm::vec3 a, glm::vec3 b, float radius, int segments) {
  // The two ends must differ, since the direction is divided by the length.
  const glm::vec3 d = b - a;
  const float len = glm::length(d);
  const glm::vec3 y = d / len;
  // The helper axis must not be nearly parallel to the limb, or the cross product below would
  // shrink towards zero; a limb close to the x axis uses z instead.
  const glm::vec3 ref = std::abs(y.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
  const glm::vec3 z = glm::normalize(glm::cross(ref, y));
  // Taking y cross z keeps the frame right-handed. A limb straight up ends with the plain x, y and
  // z axes.
  const glm::vec3 x = glm::cross(y, z);
  glm::mat4 xf(1.0f);
  xf[0] = glm::vec4(x, 0);
  // The columns say where the cylinder's own axes and origin go, so its base sits at a and its
  // top, len along y, at b.
  xf[1] = glm::vec4(y, 0);
  xf[2] = glm::vec4(z, 0);
  xf[3] = glm::vec4(a, 1);
  m.cylinder(xf, radius, len, segments);
}

// Makes one limb fewer than there are points. Each limb has one radius and the next is narrower:
// 0.017 with taper 0.9 gives 0.017, 0.0153, 0.0138 and 0.0124.
void chain(MeshBuilder& m, const std::vector<glm::vec3>& points, float radius, float taper, int segments) {
  float r = radius;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    limb(m, points[i], points[i + 1], r, segments);
    r *= taper;
  }
}

// 0 below a, 1 above b, smooth between.
float ramp(float a, float b, float x) {
  const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
  // The curve is level at both ends, so a blend starts and stops without a visible crease; halfway
  // between a and b it gives 0.5.
  return t * t * (3 - 2 * t);
}

using Weights = MeshBuilder::Weights;

Weights only(int bone) { return {{bone, 1.0f}}; }

// Along a chain of bones whose heads are `heads`: each vertex is shared between the two bones
// around the point of the chain nearest to it, so the chain bends smoothly at its joints.
Weights alongChain(glm::vec3 p, const std::vector<int>& bones, const std::vector<glm::vec3>& heads) {
  // Here `at` is the distance along the chain of the nearest point so far, and atBone holds the
  // same distance for every head. There must be as many bones as heads.
  float best = 1e9f, at = 0, walked = 0;
  std::vector<float> atBone{0};
  for (size_t i = 0; i + 1 < heads.size(); ++i) {
    const glm::vec3 d = heads[i + 1] - heads[i];
    const float len = glm::length(d);
    // The last step may run on to twice its length, so vertices beyond the last head are measured
    // against the continued line. Other steps stop at their ends.
    const float t = std::clamp(glm::dot(p - heads[i], d) / (len * len), 0.0f, i + 2 == heads.size() ? 2.0f : 1.0f);
    const float dist = glm::length(heads[i] + d * t - p);
    if (dist < best) best = dist, at = walked + t * len;
    walked += len;
    atBone.push_back(walked);
  }
  for (size_t k = 0; k + 1 < atBone.size(); ++k) {
    if (at > atBone[k + 1]) continue;
    // A bone has full weight at its own head and fades out towards the next. With heads 0.05 apart
    // and at = 0.06, the first span is passed and f = 0.01 / 0.05 = 0.2, giving 0.8 to bones[1]
    // and 0.2 to bones[2].
    const float f = (at - atBone[k]) / (atBone[k + 1] - atBone[k]);
    return {{bones[k], 1 - f}, {bones[k + 1], f}};
  }
  // Reached by vertices past the last head, which belong wholly to the last bone.
  return only(bones.back());
}

MeshBuilder cat() {
  // About 0.53 m nose to tail tip and 0.30 m to the ear tips. The skeleton: hips and chest
  // share the body, the head carries ears and eyes, each leg bends at the knee, the tail
  // in four.
  MeshBuilder m;
  const int hips = m.bone("hips", -1, {0, 0.17f, -0.06f});
  const int chest = m.bone("chest", hips, {0, 0.17f, 0.06f});
  const int head = m.bone("head", chest, {0, 0.2f, 0.14f});
  m.group("body");
  size_t v0 = m.vertexCount();
  m.sphere(place({0, 0.17f, 0}, {0.09f, 0.08f, 0.17f}), 12, 8);
  m.weigh(v0, [=](glm::vec3 p) {
    // The body is 0.34 m long, but only the middle 0.18 m is shared: at z = 0 both bones have
    // half, and beyond 0.09 either way one bone has all.
    const float f = ramp(-0.09f, 0.09f, p.z);
    return Weights{{hips, 1 - f}, {chest, f}};
  });
  // Taken once before the skull, muzzle, ears and eyes, so the single weigh after them ties all of
  // these to the head.
  v0 = m.vertexCount();
  m.group("head");
  m.sphere(place({0, 0.21f, 0.19f}, {0.07f, 0.065f, 0.065f}), 10, 6);
  m.sphere(place({0, 0.195f, 0.245f}, {0.035f, 0.025f, 0.03f}), 8, 4);
  m.group("ears");
  // The sign mirrors both the position and the roll, so the ears lean outwards on either side.
  for (int s = -1; s <= 1; s += 2)
    m.cone(place({s * 0.038f, 0.255f, 0.185f}, glm::vec3(1), {-8, 0, -18.0f * s}), 0.024f, 0.045f, 4);
  m.group("eyes");
  for (int s = -1; s <= 1; s += 2) m.sphere(place({s * 0.028f, 0.225f, 0.245f}, glm::vec3(0.011f)), 6, 4);
  m.weigh(v0, [=](glm::vec3) { return only(head); });
  const char* legNames[4] = {"leg_front_left", "leg_front_right", "leg_back_left", "leg_back_right"};
  for (int i = 0; i < 4; ++i) {
    // Even indices are on +x, the left of an animal facing +z, and the first two are in front;
    // this must match the order of legNames.
    const float x = (i % 2 == 0 ? 1.0f : -1.0f) * 0.05f, z = i < 2 ? 0.1f : -0.1f;
    const int upper = m.bone(std::string(legNames[i]) + "_upper", i < 2 ? chest : hips, {x, 0.14f, z});
    const int lower = m.bone(std::string(legNames[i]) + "_lower", upper, {x, 0.065f, z});
    m.group(legNames[i]);
    v0 = m.vertexCount();
    m.cylinder(place({x, 0, z}), 0.022f, 0.13f, 6);
    m.weigh(v0, [=](glm::vec3 p) {
      // Centred on the knee at 0.065. The foot ring at y = 0 gives 0 and follows the lower bone;
      // the top ring at 0.13 gives 1 and follows the upper.
      const float f = ramp(0.045f, 0.085f, p.y);
      return Weights{{lower, 1 - f}, {upper, f}};
    });
  }
  // Five points for four bones: the last is the tip, which ends a limb but starts no bone.
  const std::vector<glm::vec3> tail{{0, 0.19f, -0.15f}, {0, 0.2f, -0.2f}, {0, 0.23f, -0.24f}, {0, 0.28f, -0.26f}, {0, 0.29f, -0.255f}};
  std::vector<int> tailBones;
  for (int k = 0; k < 4; ++k) tailBones.push_back(m.bone("tail" + std::to_string(k), k == 0 ? hips : tailBones.back(), tail[size_t(k)]));
  m.group("tail");
  v0 = m.vertexCount();
  chain(m, tail, 0.017f, 0.9f, 6);
  // Leaves the tip out, so that the heads match the bones one to one.
  m.weigh(v0, [=](glm::vec3 p) { return alongChain(p, tailBones, {tail.begin(), tail.end() - 1}); });
  return m;
}

MeshBuilder rat() {
  // 0.25 m from nose to tail tip; a body, a head, four legs that swing and a tail in three.
  MeshBuilder m;
  const int body = m.bone("body", -1, {0, 0.04f, -0.01f});
  const int head = m.bone("head", body, {0, 0.045f, 0.04f});
  m.group("body");
  size_t v0 = m.vertexCount();
  m.sphere(place({0, 0.04f, 0}, {0.038f, 0.032f, 0.065f}), 10, 6);
  m.weigh(v0, [=](glm::vec3 p) {
    // The front of the body already follows the head, which hides the joint at the neck.
    const float f = ramp(0.02f, 0.06f, p.z);
    return Weights{{body, 1 - f}, {head, f}};
  });
  m.group("head");
  v0 = m.vertexCount();
  // Turned by 90 degrees about x, the cone points along +z, from its base at 0.05 to the nose at
  // 0.108.
  m.cone(place({0, 0.045f, 0.05f}, glm::vec3(1), {90, 0, 0}), 0.028f, 0.058f, 8);
  for (int s = -1; s <= 1; s += 2) m.sphere(place({s * 0.02f, 0.072f, 0.06f}, {0.014f, 0.014f, 0.004f}), 6, 4);
  m.weigh(v0, [=](glm::vec3) { return only(head); });
  const char* legNames[4] = {"leg_front_left", "leg_front_right", "leg_back_left", "leg_back_right"};
  int legs[4];
  // The bones come in a loop of their own because all four legs share one group and one weigh
  // call, which needs every index ready.
  for (int i = 0; i < 4; ++i) {
    const float x = (i % 2 == 0 ? 1.0f : -1.0f) * 0.025f, z = i < 2 ? 0.035f : -0.035f;
    legs[i] = m.bone(legNames[i], body, {x, 0.025f, z});
  }
  m.group("legs");
  v0 = m.vertexCount();
  for (int i = 0; i < 4; ++i) {
    const float x = (i % 2 == 0 ? 1.0f : -1.0f) * 0.025f, z = i < 2 ? 0.035f : -0.035f;
    m.cylinder(place({x, 0, z}), 0.007f, 0.02f, 5);
  }
  // Finds the leg again from the vertex's position, reversing the layout above: x = -0.03, z =
  // 0.04 gives 0 + 1, the right front leg. This works because a leg's radius of 0.007 never
  // reaches across the middle from 0.025.
  m.weigh(v0, [=](glm::vec3 p) { return only(legs[(p.z > 0 ? 0 : 2) + (p.x > 0 ? 0 : 1)]); });
  const std::vector<glm::vec3> tail{{0, 0.035f, -0.06f}, {0, 0.02f, -0.09f}, {0.01f, 0.012f, -0.115f}, {0.0f, 0.008f, -0.14f}};
  std::vector<int> tailBones;
  for (int k = 0; k < 3; ++k) tailBones.push_back(m.bone("tail" + std::to_string(k), k == 0 ? body : tailBones.back(), tail[size_t(k)]));
  m.group("tail");
  v0 = m.vertexCount();
  chain(m, tail, 0.006f, 0.7f, 4);
  m.weigh(v0, [=](glm::vec3 p) { return alongChain(p, tailBones, {tail.begin(), tail.end() - 1}); });
  return m;
}

MeshBuilder drone() {
  // Quad-rotor, 0.6 m across the rotor tips, resting on its skids.
  MeshBuilder m;
  m.group("body");
  m.box(place({0, 0.08f, 0}), {0.16f, 0.06f, 0.16f});
  m.box(place({0, 0.115f, 0}), {0.1f, 0.02f, 0.1f});
  m.group("camera");
  m.sphere(place({0, 0.05f, 0.06f}, glm::vec3(0.028f)), 8, 5);
  m.group("arms");
  for (int i = 0; i < 4; ++i) {
    const float yaw = 45.0f + 90.0f * i;
    // The inner placement pushes the 0.3 m box out by half its length, so it starts at the centre;
    // the outer one then turns it. Its end at 0.3 m reaches the rotor axis, which is 0.297 m out.
    m.box(place({0, 0.09f, 0}, glm::vec3(1), {0, yaw, 0}) * place({0, 0, 0.15f}), {0.025f, 0.018f, 0.3f});
  }
  for (int i = 0; i < 4; ++i) {
    const float x = (i % 2 == 0 ? 1.0f : -1.0f) * 0.21f, z = i < 2 ? 0.21f : -0.21f;
    // One group for each rotor, so that each can be found and turned separately.
    m.group("rotor_" + std::to_string(i));
    m.cylinder(place({x, 0.09f, z}), 0.018f, 0.04f, 6);
    m.cylinder(place({x, 0.13f, z}), 0.09f, 0.006f, 12);
  }
  m.group("skids");
  for (int s = -1; s <= 1; s += 2) {
    m.box(place({s * 0.06f, 0.005f, 0}), {0.012f, 0.01f, 0.2f});
    // The strut fills the gap from the skid's top at 0.01 to the body's underside at 0.05.
    m.box(place({s * 0.06f, 0.03f, 0}), {0.008f, 0.04f, 0.008f});
  }
  return m;
}

MeshBuilder robot() {
  // The guide: a boxy robot cat, 0.6 m from nose to tail; its legs swing stiffly from the hips.
  MeshBuilder m;
  const int body = m.bone("body", -1, {0, 0.3f, 0});
  const int head = m.bone("head", body, {0, 0.4f, 0.18f});
  m.group("body");
  m.box(place({0, 0.3f, 0}), {0.26f, 0.18f, 0.4f});
  m.box(place({0, 0.4f, -0.02f}), {0.18f, 0.03f, 0.28f});
  // The body boxes above are never weighed and so fall to bone 0, which is the body.
  size_t v0 = m.vertexCount();
  m.group("head");
  m.box(place({0, 0.46f, 0.235f}), {0.22f, 0.17f, 0.14f});
  m.box(place({0, 0.43f, 0.31f}), {0.1f, 0.06f, 0.01f});
  m.group("ears");
  // A four-sided cone has its corners on the axes; the 45 degree turn sets its faces square with
  // the head.
  for (int s = -1; s <= 1; s += 2) m.cone(place({s * 0.07f, 0.545f, 0.235f}, glm::vec3(1), {0, 45, 0}), 0.05f, 0.07f, 4);
  m.group("eyes");
  for (int s = -1; s <= 1; s += 2) m.box(place({s * 0.05f, 0.485f, 0.31f}), {0.05f, 0.025f, 0.012f});
  m.group("antenna");
  m.cylinder(place({0, 0.545f, 0.2f}), 0.006f, 0.09f, 5);
  m.sphere(place({0, 0.64f, 0.2f}, glm::vec3(0.016f)), 6, 4);
  m.weigh(v0, [=](glm::vec3) { return only(head); });
  const char* legNames[4] = {"leg_front_left", "leg_front_right", "leg_back_left", "leg_back_right"};
  for (int i = 0; i < 4; ++i) {
    const float x = (i % 2 == 0 ? 1.0f : -1.0f) * 0.09f, z = i < 2 ? 0.13f : -0.13f;
    // The joint sits at the top of the leg box, 0.12 + 0.1 = 0.22, so the leg swings from there.
    const int leg = m.bone(legNames[i], body, {x, 0.22f, z});
    m.group(legNames[i]);
    v0 = m.vertexCount();
    m.box(place({x, 0.12f, z}), {0.06f, 0.2f, 0.06f});
    m.box(place({x, 0.015f, z + 0.01f}), {0.075f, 0.03f, 0.09f});
    m.weigh(v0, [=](glm::vec3) { return only(leg); });
  }
  const int tail = m.bone("tail", body, {0, 0.33f, -0.2f});
  m.group("tail");
  v0 = m.vertexCount();
  m.box(place({0, 0.34f, -0.22f}, glm::vec3(1), {-30, 0, 0}), {0.04f, 0.04f, 0.07f});
  m.box(place({0, 0.385f, -0.245f}, glm::vec3(1), {-60, 0, 0}), {0.035f, 0.035f, 0.06f});
  m.weigh(v0, [=](glm::vec3) { return only(tail); });
  return m;
}

MeshBuilder signBoard() {
  // A 2.2 m post with an arrow board pointing to +x, readable from +z.
  MeshBuilder m;
  m.group("post");
  m.cylinder(place({0, 0, 0}), 0.04f, 2.2f, 8);
  m.box(place({0, 0.05f, 0}), {0.18f, 0.1f, 0.18f});
  m.group("board");
  // The board's back at z = 0.03 sinks 1 cm into the post of radius 0.04, so no gap shows.
  m.box(place({0.2f, 1.9f, 0.045f}), {0.7f, 0.26f, 0.03f});
  // The arrowhead starts at x = 0.55, exactly where the board ends (0.2 + 0.35).
  m.prism(place({0, 1.9f, 0.045f}), {{0.55f, -0.2f}, {0.8f, 0.0f}, {0.55f, 0.2f}}, 0.03f);
  return m;
}

MeshBuilder pipe() {
  // A concrete pipe segment: 1 m outside diameter, 8 cm walls, 3 m long along z, lying on the ground.
  MeshBuilder m;
  m.group("pipe");
  const float ro = 0.5f, ri = 0.42f, h = 1.5f;
  // The profile returns to its first point, giving four bands: outer wall, end, inner wall and
  // other end. Walking the inner wall downwards turns its normals into the hollow. The axis is
  // laid along z and raised by the outer radius, so the pipe touches the ground.
  m.lathe(place({0, ro, 0}, glm::vec3(1), {90, 0, 0}), {{ro, -h}, {ro, h}, {ri, h}, {ri, -h}, {ro, -h}}, 20, false);
  return m;
}

MeshBuilder waterBowl() {
  MeshBuilder m;
  m.group("bowl");
  // Underside, flared outside, rim, inner slope and floor in one walk, so the bowl has real
  // thickness.
  m.lathe(place({0, 0, 0}),
          {{0, 0}, {0.09f, 0}, {0.11f, 0.05f}, {0.1f, 0.056f}, {0.085f, 0.012f}, {0, 0.012f}}, 24, false);
  m.group("water");
  // Walked inwards so that the surface faces up. At height 0.04 the inner wall has a radius of
  // about 0.0945, so the water stops just short of it.
  m.lathe(place({0, 0, 0}), {{0.094f, 0.04f}, {0, 0.04f}}, 24, false);
  return m;
}

MeshBuilder foodBowl() {
  // A fish on a plate.
  MeshBuilder m;
  m.group("plate");
  m.lathe(place({0, 0, 0}), {{0, 0}, {0.1f, 0}, {0.13f, 0.02f}, {0.125f, 0.025f}, {0.09f, 0.01f}, {0, 0.01f}}, 20,
          false);
  m.group("fish");
  // Shared by all parts of the fish, which are placed in its own frame and then turned and lifted
  // together.
  const glm::mat4 fish = place({0, 0.025f, 0}, glm::vec3(1), {0, 30, 0});
  m.sphere(fish * place({0, 0, 0.01f}, {0.024f, 0.014f, 0.058f}), 10, 5);
  // The turn about y sends the outline's +x to -z: the wide end lies at the back, and the point at
  // z = -0.045 reaches into the body, which ends at -0.048.
  m.prism(fish * place({0, 0, -0.065f}, glm::vec3(1), {0, 90, 0}), {{-0.02f, 0.0f}, {0.02f, -0.022f}, {0.02f, 0.022f}},
          0.004f);
  for (int s = -1; s <= 1; s += 2) m.sphere(fish * place({s * 0.018f, 0.004f, 0.045f}, glm::vec3(0.004f)), 5, 3);
  return m;
}

}  // namespace

// Each model starts from an empty MeshBuilder, so its indices count from 0 and the order of these
// calls does not change any mesh.
void generateMeshes(AssetOutput& out) {
  out.mesh("cat", cat());
  out.mesh("rat", rat());
  out.mesh("drone", drone());
  out.mesh("robot", robot());
  out.mesh("sign_board", signBoard());
  out.mesh("pipe", pipe());
  out.mesh("water_bowl", waterBowl());
  out.mesh("food_bowl", foodBowl());
}

}  // namespace assetgen
