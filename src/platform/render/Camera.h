#pragma once
#include "platform/core/Reflection.h"

namespace engine {

class Engine;

struct CameraRay {
  Vec3 origin{0};
  Vec3 direction{0, 0, 1};  // unit length
};

// A view into the world along the object's forward (+z), with a vertical field of view in
// degrees. Screen points are in pixels of the device screen, origin bottom left; their z is
// the depth in metres in front of the camera (negative behind it). Behaviours on the camera's
// object hear onPostRender after each frame is drawn.
class Camera : public Behaviour {
 public:
  float fieldOfView = 60;
  float nearClip = 0.3f;
  float farClip = 1000;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  bool depthTextureRequested = false;

  static void describe(TypeInfo<Camera>& t);

  // The first active, enabled camera tagged "MainCamera"; else the first active, enabled one.
  static Camera* main(Engine& engine);
  bool isMain() const;

  Vec2 screenSize() const;
  float aspect() const;
  // World to camera space, with the camera looking down -z as OpenGL expects.
  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;
  Vec3 worldToScreenPoint(const Vec3& world) const;
  // The ray from the camera through a screen pixel (origin on the near plane).
  CameraRay screenPointToRay(const Vec2& pixel) const;
  // The world point at `depth` metres in front of the camera under a screen pixel.
  Vec3 screenToWorldPoint(const Vec3& pixelAndDepth) const;
};

}  // namespace engine
