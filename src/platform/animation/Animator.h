#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorMotion.h"
#include "platform/animation/StateMachineHook.h"
#include "platform/core/Reflection.h"

namespace engine {

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };
inline std::span<const char* const> enumNamesOf(AvatarIKGoal*) {
  static constexpr const char* n[] = {"LeftFoot", "RightFoot", "LeftHand", "RightHand"};
  return n;
}

// The controller file an animator plays, checked when the scene is read.
struct AnimatorControllerAsset {
  std::string path;  // e.g. "animators/cat.json"
  std::shared_ptr<const AnimatorController> controller;
  bool valid() const { return controller != nullptr; }
};

template <>
struct FieldCodec<AnimatorControllerAsset> {
  static std::string label() { return "an animator controller path such as \"animators/cat.json\""; }
  static void read(AnimatorControllerAsset& out, const Json& v, LoadContext& ctx, const std::string& ptr);
};

// The animation component: plays the states of a controller file, holds its parameters, fires
// its events and state hooks, and runs an IK pass (onAnimationIK on the object's behaviours)
// each frame while enabled. Without a controller it still keeps parameters and runs the IK pass.
class Animator : public Behaviour {
 public:
  AnimatorControllerAsset controller;
  float speed = 1;

  static void describe(TypeInfo<Animator>& t);

  // Run-time assignment; parameters go back to the controller's defaults.
  bool setController(const std::string& path);
  void setController(std::shared_ptr<const AnimatorController> c);

  // Parameters. With a controller, a name it does not declare is refused with a log line;
  // without one, any name is kept.
  void setBool(const std::string& name, bool value);
  bool getBool(const std::string& name) const;
  void setInteger(const std::string& name, int value);
  int getInteger(const std::string& name) const;
  void setFloat(const std::string& name, float value);
  float getFloat(const std::string& name) const;
  // Stays set until a state that listens to it is played (or resetTrigger).
  void setTrigger(const std::string& name);
  void resetTrigger(const std::string& name);

  // Plays a state by name. A negative normalised time keeps the state going if it is the
  // current one; otherwise it (re)starts at that fraction of its length.
  void play(const std::string& state, float normalizedTime = -1);
  std::string currentState() const;
  float stateTime() const { return time_; }  // seconds into the current state
  bool isInState(const std::string& state) const { return currentState() == state; }

  // IK goals for the two hands and two feet, read by the behaviours' onAnimationIK.
  void setIKPosition(AvatarIKGoal goal, const Vec3& p) { ik_[std::size_t(goal)].position = p; }
  void setIKRotation(AvatarIKGoal goal, const Quat& q) { ik_[std::size_t(goal)].rotation = q; }
  void setIKPositionWeight(AvatarIKGoal goal, float w) { ik_[std::size_t(goal)].positionWeight = clamp01(w); }
  void setIKRotationWeight(AvatarIKGoal goal, float w) { ik_[std::size_t(goal)].rotationWeight = clamp01(w); }
  Vec3 getIKPosition(AvatarIKGoal goal) const { return ik_[std::size_t(goal)].position; }
  Quat getIKRotation(AvatarIKGoal goal) const { return ik_[std::size_t(goal)].rotation; }
  float getIKPositionWeight(AvatarIKGoal goal) const { return ik_[std::size_t(goal)].positionWeight; }
  float getIKRotationWeight(AvatarIKGoal goal) const { return ik_[std::size_t(goal)].rotationWeight; }

  // How the object has been moving (for the pose of its skinned meshes).
  const AnimatorMotion& motion() const { return motion_; }

  // The state hooks made for a state (tests and debugging).
  const std::vector<std::unique_ptr<StateMachineHook>>& hooksOf(const std::string& state) const;

  // Operations for bindings and events.
  void Play(const std::string& state) { play(state); }
  void SetTrigger(const std::string& name) { setTrigger(name); }

  // One frame of scaled time; called by the animation system.
  void advance(float dt);

  void onEnable() override;
  void onDisable() override;

 private:
  struct IKGoal {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    float positionWeight = 0;
    float rotationWeight = 0;
  };
  AnimatorParameter* parameter(const std::string& name, AnimatorParameterType type, bool create);
  const AnimatorParameter* parameter(const std::string& name, AnimatorParameterType type) const;
  const AnimatorController* ctrl() const { return controller.controller.get(); }
  void rebuild();
  void begin(int firstState, float time);
  void enter(int state, float time);
  void step(float dt);
  // Fires the current state's events in (from, to], or [0, to] right after entering.
  bool fireEvents(float from, float to, bool fromStart);
  void sendEvent(const AnimationEvent& e);
  void ikPass();
  void trackMotion(float dt);
  std::string where() const;

  std::map<std::string, AnimatorParameter> params_;
  std::vector<std::vector<std::unique_ptr<StateMachineHook>>> hooks_;  // per state
  std::array<IKGoal, 4> ik_{};
  const AnimatorController* built_ = nullptr;  // the controller hooks_ and params_ were made for
  bool begun_ = false;
  bool fresh_ = false;  // entered and no event window run yet
  int state_ = -1;
  float time_ = 0;
  std::uint64_t generation_ = 0;  // counts state changes, so a step notices one made by an event
  AnimatorMotion motion_;
  Vec3 lastPosition_{0};
  bool tracking_ = false;  // lastPosition_ holds the last frame's place
};

}  // namespace engine
