#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/StateMachineHook.h"
#include "platform/core/Engine.h"
#include "platform/core/LiveList.h"

namespace engine {

class Animator;

// Advances the enabled animators in scaled time, keeps the parsed controller files and the
// registry of state hook types that controller files name.
class AnimationSystem : public EngineSystem {
 public:
  explicit AnimationSystem(Engine& engine) : engine_(engine) {}
  // The engine's animation system, added the first time it is needed.
  static AnimationSystem& of(Engine& engine);

  template <class T>
  void registerStateHook(const std::string& typeName) {
    hookTypes_[typeName] = [] { return std::unique_ptr<StateMachineHook>(std::make_unique<T>()); };
  }
  bool hasStateHook(const std::string& typeName) const { return hookTypes_.count(typeName) != 0; }
  std::unique_ptr<StateMachineHook> makeStateHook(const std::string& typeName) const;

  // A controller file such as "animators/cat.json", parsed once. Null with an error naming the
  // file and the JSON pointer when it is missing or wrong.
  std::shared_ptr<const AnimatorController> controller(const std::string& path, std::string& error);

  void add(Animator& a);
  void remove(Animator& a);
  void animators(float dt) override;
  Share share() const override { return Share::Animation; }

 private:
  Engine& engine_;
  std::map<std::string, std::function<std::unique_ptr<StateMachineHook>()>> hookTypes_;
  std::map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
  LiveList<Animator> animators_;  // in the order they were enabled
};

}  // namespace engine
