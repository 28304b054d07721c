#pragma once
#include <span>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace engine {

// How the orbit's axes are taken: from the target's orientation, or from the world.
enum class RigBindingMode { LockToTarget, WorldSpace };
inline std::span<const char* const> enumNamesOf(RigBindingMode*) {
  static constexpr const char* n[] = {"LockToTarget", "WorldSpace"};
  return n;
}

// The orbiting follow camera rig: a camera that circles its target at a set distance. This is
// the model (target, distance, yaw, pitch, binding mode); the desktop runtime moves the camera.
class FreeLookRig : public Component {
 public:
  Ref<SceneObject> target;
  RigBindingMode bindingMode = RigBindingMode::WorldSpace;
  float distance = 6;   // metres from the target
  float yaw = 0;        // degrees around the up axis
  float pitch = 20;     // degrees above the horizon
  float minPitch = -10, maxPitch = 70;

  void setBindingMode(RigBindingMode m) { bindingMode = m; }
  void orbit(float yawDelta, float pitchDelta);
  // Where the camera sits for the current values: behind the target along the orbit.
  Vec3 cameraPosition() const;

  static void describe(TypeInfo<FreeLookRig>& t);
};

}  // namespace engine
