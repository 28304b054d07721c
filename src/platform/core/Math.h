#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Color = glm::vec4;  // r, g, b, a in 0..1

// Euler angles in degrees, applied z, then x, then y (the convention of the scene files).
Quat quatFromEulerDegrees(const Vec3& degrees);
Vec3 eulerDegrees(const Quat& q);
// Rotation whose forward (+z) points along `forward`, with `up` as up.
Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
// Normalised linear interpolation of rotations (t clamped to 0..1).
Quat nlerp(const Quat& a, const Quat& b, float t);
float clamp01(float v);
// Moves `current` towards `target` by the shorter way around the circle (degrees).
float lerpAngle(float current, float target, float t);
// Nearest integer, ties to even.
int roundToEven(double v);

}  // namespace engine
