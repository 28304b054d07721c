#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Math.h"

namespace engine {

class Engine;

// A node of the scene: name, tag, layer, active flag, parent and ordered children, a transform
// and owned components. Active in the hierarchy when it and all its ancestors are active.
class SceneObject {
 public:
  SceneObject(Engine& engine, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  std::string name;
  std::string tag;
  int layer = 0;

  Engine& engine() const { return *engine_; }
  const LifetimeToken& lifeToken() const { return life_; }
  std::uint64_t id() const { return id_; }

  // Activation cascades to the subtree: created, enabled and disabled hooks run in order.
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  bool destroyed() const { return destroyPending_; }
  // Deferred: the object and its subtree are swept at the end of the frame.
  void destroy();
  bool persistent() const { return persistent_; }
  // Survive scene loads. Only a root object survives: a child is lifted to the root first.
  void markPersistent();

  SceneObject* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  SceneObject* child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  SceneObject* findChild(const std::string& childName) const;
  // Slash-separated relative path, e.g. "Panel/Button".
  SceneObject* findPath(const std::string& relativePath) const;
  std::size_t siblingIndex() const;
  // Moves under `newParent` (nullptr = scene root), keeping the world placement when asked.
  void setParent(SceneObject* newParent, bool keepWorldPlacement = true);
  std::string path() const;

  // Transform.
  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void setLocalPosition(const Vec3& p) { localPosition_ = p; }
  void setLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q); }
  void setLocalScale(const Vec3& s) { localScale_ = s; }
  Vec3 localEulerAngles() const { return eulerDegrees(localRotation_); }
  void setLocalEulerAngles(const Vec3& degrees) { localRotation_ = quatFromEulerDegrees(degrees); }
  Mat4 localMatrix() const;
  Mat4 worldMatrix() const;
  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  Vec3 eulerAngles() const { return eulerDegrees(rotation()); }
  void setPosition(const Vec3& world);
  void setRotation(const Quat& world);
  void setEulerAngles(const Vec3& degrees) { setRotation(quatFromEulerDegrees(degrees)); }
  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
  Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 transformPoint(const Vec3& local) const { return Vec3(worldMatrix() * Vec4(local, 1)); }
  void translate(const Vec3& delta, bool inWorld = false);
  // Rotates by Euler degrees about its own axes, or about the world axes.
  void rotate(const Vec3& degrees, bool inWorld = false);
  void lookAt(const Vec3& worldTarget, const Vec3& worldUp = Vec3(0, 1, 0));

  // Components.
  template <class T, class... A>
  T* addComponent(A&&... args);
  Component* attach(std::unique_ptr<Component> c);
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* getComponentInChildren() const;
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  Component* componentByType(const std::string& typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Engine internals.
  SceneObject* addChild(std::unique_ptr<SceneObject> child);
  std::unique_ptr<SceneObject> detachChild(SceneObject* child);
  void setActiveSilently(bool a) { active_ = a; }

 private:
  friend class Engine;
  Engine* engine_;
  std::uint64_t id_;
  bool active_ = true;
  bool destroyPending_ = false;
  bool persistent_ = false;
  bool wasActive_ = false;  // last activation state the engine delivered
  bool live_ = false;       // adopted by the engine (scene loader output is not, until adopted)
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};
  LifetimeToken life_ = std::make_shared<Lifetime>();
};

template <class T, class... A>
T* SceneObject::addComponent(A&&... args) {
  auto c = std::make_unique<T>(std::forward<A>(args)...);
  T* raw = c.get();
  if constexpr (requires { raw->initHooks(0u); }) raw->initHooks(Behaviour::hookMaskOf<T>());
  attach(std::move(c));
  return raw;
}

template <class T>
T* SceneObject::getComponentInChildren() const {
  if (!activeInHierarchy()) return nullptr;
  if (auto* t = getComponent<T>()) return t;
  for (auto& ch : children_)
    if (auto* t = ch->getComponentInChildren<T>()) return t;
  return nullptr;
}

template <class T>
void SceneObject::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  for (auto& ch : children_) ch->getComponentsInChildren(out, includeInactive);
}

}  // namespace engine
