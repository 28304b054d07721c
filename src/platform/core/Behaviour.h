#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace engine {

class Collider;
class PointerEvent;

// Which hooks a behaviour class overrides; the engine calls only those.
enum Hook : std::uint32_t {
  HookFrame = 1u << 0,
  HookPhysicsStep = 1u << 1,
  HookLateFrame = 1u << 2,
  HookPostRender = 1u << 3,
  HookTrigger = 1u << 4,
  HookCollision = 1u << 5,
  HookPointer = 1u << 6,
  HookAnimationIK = 1u << 7,
};

// Game logic attached to a scene object. Every hook is optional; override only what you need
// (hooks must be public so the engine can tell which ones a class overrides).
class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void setEnabled(bool e);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }

  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  virtual void onFrame() {}
  virtual void onPhysicsStep() {}
  virtual void onLateFrame() {}
  virtual void onTriggerEnter(Collider& other) {}
  virtual void onTriggerExit(Collider& other) {}
  virtual void onCollisionBegin(Collider& other) {}
  virtual void onPointerDown() {}
  virtual void onPointerDrag() {}
  virtual void onPointerUp() {}
  virtual void onPostRender() {}
  virtual void onAnimationIK() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  // Subscribers (see Engine::subscribeSceneLoaded) hear of each load before the new scene's starts.
  virtual void onSceneLoaded(const std::string& sceneName) {}

  // Timed sequences: run now up to the first wait; stop when the object is deactivated or destroyed.
  std::uint64_t startSequence(Sequence s);
  void stopSequence(std::uint64_t id);
  void stopAllSequences();

  // Scheduled calls of this behaviour's own operations by name, in scaled time.
  void invoke(const std::string& operation, double delay);
  void invokeRepeating(const std::string& operation, double firstDelay, double interval);
  void cancelInvokes();
  bool isInvoking() const;

  std::uint32_t hooks() const { return hooks_; }
  // Set once, by whoever creates the behaviour with its concrete type known.
  void initHooks(std::uint32_t mask) { hooks_ = mask; }

  template <class T>
  static constexpr std::uint32_t hookMaskOf();

 private:
  friend class Engine;
  bool enabled_ = true;
  bool created_ = false;
  bool enabledDelivered_ = false;  // onEnable ran and onDisable has not
  bool started_ = false;
  bool startQueued_ = false;
  std::uint32_t hooks_ = 0;
};

template <class T>
constexpr std::uint32_t Behaviour::hookMaskOf() {
  std::uint32_t m = 0;
  using B = Behaviour;
  if (!std::is_same_v<decltype(&T::onFrame), void (B::*)()>) m |= HookFrame;
  if (!std::is_same_v<decltype(&T::onPhysicsStep), void (B::*)()>) m |= HookPhysicsStep;
  if (!std::is_same_v<decltype(&T::onLateFrame), void (B::*)()>) m |= HookLateFrame;
  if (!std::is_same_v<decltype(&T::onPostRender), void (B::*)()>) m |= HookPostRender;
  if (!std::is_same_v<decltype(&T::onTriggerEnter), void (B::*)(Collider&)>) m |= HookTrigger;
  if (!std::is_same_v<decltype(&T::onTriggerExit), void (B::*)(Collider&)>) m |= HookTrigger;
  if (!std::is_same_v<decltype(&T::onCollisionBegin), void (B::*)(Collider&)>) m |= HookCollision;
  if (!std::is_same_v<decltype(&T::onPointerDown), void (B::*)()>) m |= HookPointer;
  if (!std::is_same_v<decltype(&T::onPointerDrag), void (B::*)()>) m |= HookPointer;
  if (!std::is_same_v<decltype(&T::onPointerUp), void (B::*)()>) m |= HookPointer;
  if (!std::is_same_v<decltype(&T::onAnimationIK), void (B::*)()>) m |= HookAnimationIK;
  return m;
}

}  // namespace engine
