/*
 * Holds the enabled animators, the parsed controller files and the factories for state hooks, one
 * system per engine. Hook types have to be registered before a controller naming them is loaded,
 * because parsing refuses unknown hook names.
 */
#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/core/AssetStore.h"

namespace engine {

AnimationSystem& AnimationSystem::of(Engine& engine) {
  if (auto* s = engine.system<AnimationSystem>()) return *s;
  return *engine.addSystem(std::make_unique<AnimationSystem>(engine));
}

std::unique_ptr<StateMachineHook> AnimationSystem::makeStateHook(const std::string& typeName) const {
  auto it = hookTypes_.find(typeName);
  return it == hookTypes_.end() ? nullptr : it->second();
}

// Only a successful parse is cached, so a file that failed is tried again on the next request;
// callers of one path share the same object.
std::shared_ptr<const AnimatorController> AnimationSystem::controller(const std::string& path, std::string& error) {
  if (auto it = controllers_.find(path); it != controllers_.end()) return it->second;
  const std::string shown = engine_.options().assetDisplayName + "/" + path;
  std::string err;
  const Json* j = engine_.assets().json(path, err);
  if (!j) {
    error = shown + ": " + err;
    return nullptr;
  }
  auto c = std::make_shared<AnimatorController>();
  c->file = shown;
  std::string first;
  const bool ok = parseAnimatorController(
      *j, *c, [this](const std::string& n) { return hasStateHook(n); },
      [&](const std::string& ptr, const std::string& msg) {
        // Parsing may report several problems, but only the first reaches the caller, with the
        // file name and a pointer such as /states/0/next in front.
        if (first.empty()) first = shown + ": " + (ptr.empty() ? "/" : ptr) + ": " + msg;
      });
  if (!ok) {
    error = first;
    return nullptr;
  }
  controllers_[path] = c;
  return c;
}

void AnimationSystem::add(Animator& a) { animators_.add(a); }

void AnimationSystem::remove(Animator& a) { animators_.remove(a); }

void AnimationSystem::animators(float dt) {
  // A snapshot: events and hooks may enable, disable or destroy animators meanwhile.
  animators_.forEachActive([dt](Animator& a) { a.advance(dt); });
}

}  // namespace engine
