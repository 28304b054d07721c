/*
 * Implements the scene tree: ownership of children and components, lookup by name or path, and
 * transforms stored relative to the parent. World values are not cached but computed by walking up
 * the parents, and the world setters convert back into local values. Changes that concern the
 * whole scene, such as activation, destruction and reparenting, are passed to the engine, which
 * must therefore outlive its objects.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace engine {

SceneObject::SceneObject(Engine& engine, std::string objectName)
    : name(std::move(objectName)), engine_(&engine), id_(engine.nextObjectId()) {}

SceneObject::~SceneObject() {
  // Set first, so every Ref to this object already reads empty while the component and child
  // destructors run.
  life_->alive = false;
  // Components before children's tokens go: nothing may reach a half-destroyed subtree.
  components_.clear();
  children_.clear();
}

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void SceneObject::setActive(bool a) {
  if (active_ == a) return;
  active_ = a;
  engine_->syncActivation(*this);
}

void SceneObject::destroy() {
  if (destroyPending_) return;
  engine_->markDestroyed(*this);
}

void SceneObject::markPersistent() {
  // Lifted before the flag is set, because only a root survives a scene load.
  if (parent_) engine_->liftToRoot(*this);
  persistent_ = true;
}

SceneObject* SceneObject::findChild(const std::string& childName) const {
  for (auto& c : children_)
    if (c->name == childName) return c.get();
  return nullptr;
}

SceneObject* SceneObject::findPath(const std::string& rel) const {
  const SceneObject* cur = this;
  std::size_t start = 0;
  while (cur && start <= rel.size()) {
    const auto slash = rel.find('/', start);
    const std::string part = rel.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Empty parts and "." stay on the current object, so "Panel/./Button" finds the same as
    // "Panel/Button" and "" gives this object. A missing child makes `cur` null and ends the loop.
    if (!part.empty() && part != ".") cur = cur->findChild(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<SceneObject*>(cur);
}

std::size_t SceneObject::siblingIndex() const {
  if (!parent_) return 0;
  for (std::size_t i = 0; i < parent_->children_.size(); ++i)
    if (parent_->children_[i].get() == this) return i;
  return 0;
}

std::string SceneObject::path() const {
  std::string p;
  // Walks from leaf to root and puts each name in front: "/Button", then "/Panel/Button".
  for (const SceneObject* o = this; o; o = o->parent_) p = "/" + o->name + p;
  return p;
}

SceneObject* SceneObject::addChild(std::unique_ptr<SceneObject> child) {
  child->parent_ = this;
  engine_->hierarchyChanged();
  children_.push_back(std::move(child));
  return children_.back().get();
}

std::unique_ptr<SceneObject> SceneObject::detachChild(SceneObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  auto owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  engine_->hierarchyChanged();
  return owned;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  for (SceneObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Read before reparenting, since all three are computed through the current parent.
  const Vec3 wp = position();
  const Quat wr = rotation();
  const Vec3 ws = lossyScale();
  engine_->reparent(*this, newParent);
  if (keepWorld) {
    setPosition(wp);
    setRotation(wr);
    // A world scale of 6 under a parent scaled by 2 gives a local 3. The lower bound keeps a
    // parent scale of 0 from dividing by zero.
    const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
    localScale_ = ws / glm::max(ps, Vec3(1e-6f));
  }
  engine_->syncActivation(*this);
}

Mat4 SceneObject::localMatrix() const {
  // Applies right to left to a point: scale, then rotation, then translation.
  return glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1), localScale_);
}

Mat4 SceneObject::worldMatrix() const { return parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix(); }

Vec3 SceneObject::position() const { return parent_ ? Vec3(parent_->worldMatrix() * Vec4(localPosition_, 1)) : localPosition_; }

Quat SceneObject::rotation() const { return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_; }

// A product per axis; it ignores the skew that a rotated child gets under an unevenly scaled
// parent.
Vec3 SceneObject::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void SceneObject::setPosition(const Vec3& world) {
  localPosition_ = parent_ ? Vec3(glm::inverse(parent_->worldMatrix()) * Vec4(world, 1)) : world;
}

void SceneObject::setRotation(const Quat& world) {
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : glm::normalize(world);
}

void SceneObject::translate(const Vec3& d, bool inWorld) {
  // By default `d` runs along the object's own axes: (0,0,1) moves it forward.
  setPosition(position() + (inWorld ? d : rotation() * d));
}

void SceneObject::rotate(const Vec3& degrees, bool inWorld) {
  const Quat q = quatFromEulerDegrees(degrees);
  // Multiplying on the left turns about the world axes, on the right about the object's own.
  if (inWorld)
    setRotation(q * rotation());
  else
    localRotation_ = glm::normalize(localRotation_ * q);
}

void SceneObject::lookAt(const Vec3& target, const Vec3& up) {
  const Vec3 d = target - position();
  // A target at the object's own position gives no direction, so the rotation is kept.
  if (glm::length(d) < 1e-6f) return;
  setRotation(lookRotation(d, up));
}

Component* SceneObject::attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  // An order of 0 means not yet assigned; one set earlier is kept.
  if (!c->order_) c->order_ = engine_->nextOrder();
  components_.push_back(std::move(c));
  engine_->hierarchyChanged();
  Component* raw = components_.back().get();
  // Told last, when the component has its owner and order and is found in the list.
  engine_->componentAttached(*raw);
  return raw;
}

Component* SceneObject::componentByType(const std::string& typeName) const {
  for (auto& c : components_)
    if (c->typeName() == typeName) return c.get();
  return nullptr;
}

}  // namespace engine
