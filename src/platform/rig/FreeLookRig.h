#pragma once
#include <span>

#include "platform/core/Behaviour.h"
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

// The orbiting follow camera rig: a camera that circles its target at a set distance. Its
// placement is game state: the cat steers by the camera, so the rig moves its object in the
// frame (onLateFrame, after the behaviours have moved the target), headless or drawn alike,
// and the renderer only reads where it is.
class FreeLookRig : public Behaviour {
 public:
  Ref<SceneObject> target;
  RigBindingMode bindingMode = RigBindingMode::WorldSpace;
  float distance = 6;   // metres from the target
  float yaw = 0;        // degrees around the up axis
  float pitch = 20;     // degrees above the horizon
  float minPitch = -10, maxPitch = 70;

  void setBindingMode(RigBindingMode m) { bindingMode = m; }
  void orbit(float yawDelta, float pitchDelta);

  // The orbit, the one place that decides where the camera sits: on a sphere of `distance`
  // around the target, `yaw` degrees round the up axis from behind it (-z), `pitch` degrees
  // above the horizon (clamped to the limits). Lock-to-target turns the orbit with the
  // target's heading (its turn about the up axis only, so a tumbling target does not roll the
  // camera); world space keeps the world's axes.
  Vec3 orbitPosition(const Vec3& targetPosition, const Quat& targetRotation) const;
  // The orbit for the current target (the rig's own position without one).
  Vec3 cameraPosition() const;
  // Moves the rig's object onto its orbit, facing the target, drawn in in front of any wall
  // between the two. A rig without a target stays where it is.
  void place();

  void onLateFrame() override { place(); }

  static void describe(TypeInfo<FreeLookRig>& t);
};

}  // namespace engine
