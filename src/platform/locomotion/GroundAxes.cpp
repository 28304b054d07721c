#include "platform/locomotion/GroundAxes.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace engine {

GroundAxes cameraGroundAxes(Engine& engine) {
  GroundAxes axes;
  Camera* cam = Camera::main(engine);
  if (!cam) return axes;
  Vec3 f = cam->object().forward();
  f.y = 0;
  if (glm::length(f) < 1e-3f) {
    // Looking straight down: the camera's up is where the screen's top points.
    f = cam->object().up();
    f.y = 0;
    if (glm::length(f) < 1e-3f) return axes;
  }
  axes.forward = glm::normalize(f);
  // Right of the heading with y up, the same hand as SceneObject::right() for an unturned object.
  axes.right = Vec3(axes.forward.z, 0, -axes.forward.x);
  return axes;
}

}  // namespace engine
