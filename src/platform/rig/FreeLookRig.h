#pragma once
#include <span>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/world/CollisionLayers.h"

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
  float targetHeight = 0;  // metres above the target's origin that the rig circles and looks at
  LayerMask obstacleLayers;  // the layers whose solids pull the camera in (all unless set)

  void setBindingMode(RigBindingMode m) { bindingMode = m; }
  void orbit(float yawDelta, float pitchDelta);

  // The orbit, the one place that decides where the camera sits: on a sphere of `distance`
  // around the target, `yaw` degrees round the up axis from behind it (-z), `pitch` degrees
  // above the horizon (clamped to the limits). Lock-to-target turns the orbit with the
  // target's heading (its turn about the up axis only, so a tumbling target does not roll the
  // camera); world space keeps the world's axes.
  Vec3 orbitPosition(const Vec3& targetPosition, const Quat& targetRotation) const;
  // The point circled and looked at: `targetHeight` above the target (the rig's own position
  // without one).
  Vec3 focus() const;
  // The orbit for the current target (the rig's own position without one).
  Vec3 cameraPosition() const;
  // Moves the rig's object onto its orbit, facing the target, drawn in in front of any wall
  // between the two: at once when a wall comes between, easing back out when it is gone, so a
  // post passing behind the camera does not make the view jump. A rig without a target stays
  // where it is.
  void place();

  void onLateFrame() override { place(); }

  static void describe(TypeInfo<FreeLookRig>& t);

 private:
  static constexpr float kEaseOutPerSecond = 4;  // share of the way back out closed per second, as a rate
  float reach_ = -1;  // the distance the camera stands at now; < 0 before its first placing
};

}  // namespace engine
