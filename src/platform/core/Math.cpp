/*
 * Rotation and angle helpers on top of glm, with +z as forward.
 */
#include "platform/core/Math.h"

#include <cmath>

namespace engine {

Quat quatFromEulerDegrees(const Vec3& d) {
  const Vec3 r = glm::radians(d);
  const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

Vec3 eulerDegrees(const Quat& q) {
  // Inverse of y * x * z: extract pitch from the forward vector's y, then yaw and roll.
  const Mat4 m = glm::mat4_cast(glm::normalize(q));
  const float sx = -m[2][1];  // row 1 of the forward column
  float x = std::asin(glm::clamp(sx, -1.0f, 1.0f));
  float y, z;
  // Within about 0.8 degrees of straight up or down, yaw and roll turn about nearly the same axis
  // and cannot be told apart, so the whole turn goes to yaw.
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  Vec3 deg = glm::degrees(Vec3(x, y, z));
  // Negative angles are shifted up a full turn: -30 comes out as 330.
  for (int i = 0; i < 3; ++i)
    if (deg[i] < 0) deg[i] += 360.0f;
  return deg;
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
  if (glm::length(forward) < 1e-6f) return Quat(1, 0, 0, 0);
  const Vec3 f = glm::normalize(forward);
  Vec3 r = glm::cross(up, f);
  // `up` parallel to `forward` gives a zero cross product that cannot be normalised, so z and
  // finally the x axis stand in.
  if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1), f);
  if (glm::length(r) < 1e-6f) r = Vec3(1, 0, 0);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

Quat nlerp(const Quat& a, const Quat& b, float t) {
  t = clamp01(t);
  // q and -q are the same rotation; flipping the sign takes the shorter arc.
  Quat bb = glm::dot(a, b) < 0 ? -b : b;
  return glm::normalize(Quat(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t));
}

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

float lerpAngle(float current, float target, float t) {
  // From 350 to 10, -340 becomes 20, so t = 1 gives 370: the result is not wrapped.
  float delta = std::fmod(target - current, 360.0f);
  if (delta < 0) delta += 360.0f;
  if (delta > 180.0f) delta -= 360.0f;
  return current + delta * clamp01(t);
}

int roundToEven(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace engine
