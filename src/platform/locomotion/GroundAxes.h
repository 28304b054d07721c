#pragma once
#include "platform/core/Math.h"

namespace engine {

class Engine;

// The main camera's heading flattened onto the ground: the directions a joystick pushed up and
// pushed right move the cat in. World +z and +x when there is no camera or it looks straight down.
struct GroundAxes {
  Vec3 forward{0, 0, 1};
  Vec3 right{1, 0, 0};

  Vec3 toWorld(const Vec2& stick) const { return right * stick.x + forward * stick.y; }
  Vec2 toStick(const Vec3& world) const { return Vec2(glm::dot(world, right), glm::dot(world, forward)); }
};

GroundAxes cameraGroundAxes(Engine& engine);

}  // namespace engine
