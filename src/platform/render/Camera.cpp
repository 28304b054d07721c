#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace engine {

void Camera::describe(TypeInfo<Camera>& t) {
  t.field("fieldOfView", &Camera::fieldOfView)
      .field("nearClip", &Camera::nearClip)
      .field("farClip", &Camera::farClip)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("depthTextureRequested", &Camera::depthTextureRequested);
}

Camera* Camera::main(Engine& engine) {
  Camera* first = nullptr;
  for (auto& r : engine.roots()) {
    if (r->destroyed()) continue;
    std::vector<Camera*> found;
    r->getComponentsInChildren<Camera>(found, false);
    for (Camera* c : found) {
      if (!c->isActiveAndEnabled()) continue;
      if (c->isMain()) return c;
      if (!first) first = c;
    }
  }
  return first;
}

bool Camera::isMain() const { return object().tag == "MainCamera"; }

Vec2 Camera::screenSize() const { return engine().device().screenSize(); }

float Camera::aspect() const {
  const Vec2 s = screenSize();
  return s.y > 0 ? s.x / s.y : 1.0f;
}

Mat4 Camera::viewMatrix() const {
  // The inverse of the camera's placement (scale left out), then z flipped: the scene's
  // forward is +z, OpenGL looks down -z.
  const Mat4 placement = glm::translate(Mat4(1), object().position()) * glm::mat4_cast(object().rotation());
  return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(placement);
}

Mat4 Camera::projectionMatrix() const { return glm::perspective(glm::radians(fieldOfView), aspect(), nearClip, farClip); }

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
  const Vec4 eye = viewMatrix() * Vec4(world, 1);
  const float depth = -eye.z;  // metres along the camera's forward
  const Vec4 clip = projectionMatrix() * eye;
  // Points behind the camera come out mirrored, as the projection makes them; their negative
  // depth is what tells the caller.
  const float w = std::fabs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  const Vec2 ndc(clip.x / w, clip.y / w);
  const Vec2 size = screenSize();
  return Vec3((ndc.x + 1) * 0.5f * size.x, (ndc.y + 1) * 0.5f * size.y, depth);
}

Vec3 Camera::screenToWorldPoint(const Vec3& p) const {
  const Vec2 size = screenSize();
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  const float x = (p.x / size.x * 2 - 1) * tanHalf * aspect() * p.z;
  const float y = (p.y / size.y * 2 - 1) * tanHalf * p.z;
  return object().position() + object().rotation() * Vec3(x, y, p.z);
}

CameraRay Camera::screenPointToRay(const Vec2& pixel) const {
  const Vec3 nearPoint = screenToWorldPoint(Vec3(pixel, nearClip));
  return {nearPoint, glm::normalize(nearPoint - object().position())};
}

}  // namespace engine
