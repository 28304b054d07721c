#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Lifetime.h"

namespace engine {

class Engine;
class SceneObject;
class TypeInfoBase;

// Anything attached to a scene object: engine components (colliders, widgets, sources) and
// the game's behaviours. Construction is plain data; the engine wires a component to its
// systems when its object becomes active in the hierarchy.
class Component {
 public:
  virtual ~Component();
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& object() const { return *object_; }
  Engine& engine() const;
  const LifetimeToken& lifeToken() const { return life_; }
  const TypeInfoBase* typeInfo() const { return type_; }
  const std::string& typeName() const;
  std::uint64_t order() const { return order_; }

  // Engine-facing hooks for components that talk to systems (physics, audio, widgets):
  // called when the object becomes active or inactive in the hierarchy, and before removal.
  virtual void onAttach() {}
  virtual void onActiveChanged(bool activeInHierarchy) {}
  virtual void onDetach() {}

 private:
  friend class SceneObject;
  friend class Engine;
  SceneObject* object_ = nullptr;
  const TypeInfoBase* type_ = nullptr;
  std::uint64_t order_ = 0;
  bool activeDelivered_ = false;
  LifetimeToken life_ = std::make_shared<Lifetime>();
};

}  // namespace engine
