#include "platform/world/PhysicsSystem.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/world/CharacterBody.h"
#include "platform/world/Collider.h"
#include "platform/world/HingeJoint.h"
#include "platform/world/RigidBody.h"

namespace engine {

namespace {

bool sameShape(const Shape& x, const Shape& y) {
  if (x.index() != y.index()) return false;
  if (auto* a = std::get_if<BoxShape>(&x)) {
    auto& b = std::get<BoxShape>(y);
    return a->halfExtents == b.halfExtents && a->centre == b.centre;
  }
  if (auto* a = std::get_if<SphereShape>(&x)) {
    auto& b = std::get<SphereShape>(y);
    return a->radius == b.radius && a->centre == b.centre;
  }
  auto& a = std::get<CapsuleShape>(x);
  auto& b = std::get<CapsuleShape>(y);
  return a.radius == b.radius && a.height == b.height && a.centre == b.centre;
}

// Characters stay upright whatever the object's rotation.
Quat bodyRotation(const Collider& c, BodyKind kind) {
  return kind == BodyKind::Character ? Quat(1, 0, 0, 0) : c.object().rotation();
}

}  // namespace

PhysicsSystem& physicsOf(Engine& engine) {
  if (auto* s = engine.system<PhysicsSystem>()) return *s;
  return *engine.addSystem(std::make_unique<PhysicsSystem>(engine));
}

PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(engine) {}

// Colliders leave before the engine drops its systems (objects are swept first), so nothing here
// still points at a live component.
PhysicsSystem::~PhysicsSystem() = default;

Collider* PhysicsSystem::colliderOf(BodyId body) const {
  const auto it = byBody_.find(body);
  return it == byBody_.end() ? nullptr : it->second;
}

// ---- bodies ----------------------------------------------------------------------------

void PhysicsSystem::attach(Collider& c) {
  if (c.attached_) return;
  c.attached_ = true;
  colliders_.push_back(&c);
  c.body_ = createBody(c);
}

void PhysicsSystem::detach(Collider& c) {
  if (!c.attached_) return;
  c.attached_ = false;
  std::erase(colliders_, &c);
  removeBody(c);
}

BodyId PhysicsSystem::createBody(Collider& c) {
  SceneObject& o = c.object();
  BodyDesc d;
  d.shape = c.shape();
  d.kind = c.kind();
  d.trigger = c.isTrigger;
  d.layer = c.layer();
  d.mask = c.listensTo.bits;
  d.owner = &c.owner();
  d.position = o.position();
  d.rotation = bodyRotation(c, d.kind);
  d.scale = o.lossyScale();
  d.enabled = c.enabled();
  d.user = &c;
  if (d.kind == BodyKind::Rigid) {
    const auto* rb = o.getComponent<RigidBody>();
    d.mass = rb->mass;
    d.freezeRotation = rb->freezeRotation;
  }
  if (auto* ch = dynamic_cast<CharacterBody*>(&c)) d.character = ch->settings();

  // Remembered even when the world refuses the body, so a bad collider is reported once, not
  // every step; a change of its settings tries again.
  c.builtKind_ = d.kind;
  c.builtShape_ = d.shape;
  c.builtScale_ = d.scale;
  c.builtLayer_ = d.layer;
  c.builtMask_ = d.mask;
  c.builtOwner_ = &c.owner();
  c.builtTrigger_ = d.trigger;
  c.syncedPosition_ = d.position;
  c.syncedRotation_ = d.rotation;
  const BodyId id = world_.add(d);
  if (id == kNoBody)
    logWarning("collider " + c.typeName() + " on " + o.path() + " has no body: the world refused its settings");
  else
    byBody_[id] = &c;
  return id;
}

void PhysicsSystem::removeBody(Collider& c) {
  const BodyId id = c.body_;
  if (id == kNoBody) return;
  // Cleared first: a behaviour told of the leave may reactivate the object, which makes a new body.
  c.body_ = kNoBody;
  world_.remove(id);
  deliverExitsOf(id);
  byBody_.erase(id);
}

void PhysicsSystem::setColliderEnabled(Collider& c, bool enabled) {
  c.enabled_ = enabled;
  if (c.body_ == kNoBody) return;
  world_.setEnabled(c.body_, enabled);
  if (!enabled) deliverExitsOf(c.body_);
}

void PhysicsSystem::refresh(Collider& c) {
  if (!c.attached_) return;
  SceneObject& o = c.object();
  const BodyKind kind = c.kind();
  const Shape shape = c.shape();
  const Vec3 scale = o.lossyScale();
  if (kind != c.builtKind_ || !sameShape(shape, c.builtShape_) || scale != c.builtScale_ || c.layer() != c.builtLayer_ ||
      c.listensTo.bits != c.builtMask_ || &c.owner() != c.builtOwner_) {
    removeBody(c);
    if (c.attached_ && c.body_ == kNoBody) c.body_ = createBody(c);
    return;
  }
  if (c.body_ == kNoBody) return;
  if (c.isTrigger != c.builtTrigger_) {
    c.builtTrigger_ = c.isTrigger;
    world_.setTrigger(c.body_, c.isTrigger);
    if (!c.isTrigger) deliverExitsOf(c.body_);
    if (c.body_ == kNoBody) return;
  }
  syncToWorld(c);
}

void PhysicsSystem::syncToWorld(Collider& c) {
  const Vec3 p = c.object().position();
  const Quat q = bodyRotation(c, c.builtKind_);
  // While the solver runs, kinematic bodies are written every step: it reads their speed from
  // the last two poses.
  const bool moved = p != c.syncedPosition_ || q != c.syncedRotation_;
  if (!moved && (c.builtKind_ != BodyKind::Kinematic || !world_.solving())) return;
  world_.setPose(c.body_, p, q);
  c.syncedPosition_ = p;
  c.syncedRotation_ = q;
}

void PhysicsSystem::noteMoved(Collider& c) {
  c.syncedPosition_ = c.object().position();
}

// ---- joints ----------------------------------------------------------------------------

void PhysicsSystem::attach(HingeJoint& j) {
  if (std::find(joints_.begin(), joints_.end(), &j) == joints_.end()) joints_.push_back(&j);
}

void PhysicsSystem::detach(HingeJoint& j) {
  disconnect(j);
  if (j.worldAnchor_ != kNoBody) world_.remove(j.worldAnchor_);
  j.worldAnchor_ = kNoBody;
  std::erase(joints_, &j);
}

void PhysicsSystem::disconnect(HingeJoint& j) {
  // Removing either body already dropped the joint in the world.
  if (j.joint_ != kNoJoint && world_.contains(j.jointA_) && world_.contains(j.jointB_)) world_.disconnect(j.joint_);
  j.joint_ = kNoJoint;
  j.jointA_ = j.jointB_ = kNoBody;
}

void PhysicsSystem::connectJoints() {
  for (HingeJoint* j : joints_) {
    const RigidBody* own = j->object().getComponent<RigidBody>();
    const Collider* ca = own ? own->collider() : j->object().getComponent<Collider>();
    const BodyId a = ca ? ca->body() : kNoBody;
    BodyId b = kNoBody;
    if (const RigidBody* other = j->connectedBody.get()) {
      if (const Collider* cb = other->collider()) b = cb->body();
      if (j->worldAnchor_ != kNoBody) {
        world_.remove(j->worldAnchor_);
        j->worldAnchor_ = kNoBody;
      }
    } else if (a != kNoBody) {
      // No connected body: hinged to a fixed point, a tiny static sphere at the anchor.
      if (j->worldAnchor_ == kNoBody) {
        BodyDesc d;
        d.shape = SphereShape{0.01f, {}};
        d.position = j->object().transformPoint(j->anchor);
        j->worldAnchor_ = world_.add(d);
      }
      b = j->worldAnchor_;
    }
    if (j->joint_ != kNoJoint && (a != j->jointA_ || b != j->jointB_)) disconnect(*j);
    if (j->joint_ == kNoJoint && a != kNoBody && b != kNoBody) {
      j->joint_ = world_.connectHinge(a, b, j->anchor * j->object().lossyScale(), j->axis);
      if (j->joint_ != kNoJoint) {
        j->jointA_ = a;
        j->jointB_ = b;
      }
    }
  }
}

// ---- the step --------------------------------------------------------------------------

void PhysicsSystem::physicsStep(float dt) {
  // A copy: notifications during a rebuild may attach or detach colliders.
  const std::vector<Collider*> list = colliders_;
  for (Collider* c : list)
    if (c->attached_) refresh(*c);
  connectJoints();

  const Vec3 g = world_.gravity();
  for (Collider* c : colliders_) {
    if (c->builtKind_ != BodyKind::Rigid || c->body_ == kNoBody) continue;
    // The world has one gravity: cancel it ahead for bodies that ignore it.
    const auto* rb = c->object().getComponent<RigidBody>();
    if (rb && !rb->useGravity) world_.setLinearVelocity(c->body_, world_.linearVelocity(c->body_) - g * dt);
  }

  world_.step(dt);

  // Parents before children (attach order follows the hierarchy), so a child's pose is not
  // overwritten by its parent's move after it was set.
  for (Collider* c : colliders_) {
    if (c->builtKind_ != BodyKind::Rigid || c->body_ == kNoBody || !c->enabled()) continue;
    const Pose p = world_.pose(c->body_);
    c->object().setPosition(p.position);
    c->object().setRotation(p.rotation);
    c->syncedPosition_ = c->object().position();
    c->syncedRotation_ = c->object().rotation();
  }

  std::vector<PhysicsEvent> events;
  events.swap(pending_);
  for (const PhysicsEvent& e : world_.takeEvents()) events.push_back(e);
  deliver(events);
}

// ---- notifications ---------------------------------------------------------------------

void PhysicsSystem::deliverExitsOf(BodyId body) {
  std::vector<PhysicsEvent> now;
  for (const PhysicsEvent& e : world_.takeEvents()) {
    if (e.kind == PhysicsEvent::Kind::TriggerExit && (e.a == body || e.b == body))
      now.push_back(e);
    else
      pending_.push_back(e);
  }
  deliver(now);
}

void PhysicsSystem::deliver(const std::vector<PhysicsEvent>& events) {
  struct Delivery {
    Ref<Behaviour> to;
    Ref<Collider> other;
    PhysicsEvent::Kind kind;
  };
  std::vector<Delivery> list;
  for (const PhysicsEvent& e : events) {
    Collider* a = colliderOf(e.a);
    Collider* b = colliderOf(e.b);
    if (!a || !b) continue;
    const std::uint32_t hook = e.kind == PhysicsEvent::Kind::CollisionBegin ? HookCollision : HookTrigger;
    for (auto [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
      const SceneObject& o = self->object();
      if (!o.activeInHierarchy() || o.destroyed()) continue;
      for (auto& comp : o.components())
        if (auto* bh = dynamic_cast<Behaviour*>(comp.get()); bh && (bh->hooks() & hook))
          list.push_back({Ref<Behaviour>(bh), Ref<Collider>(other), e.kind});
    }
  }
  for (const Delivery& d : list) {
    Behaviour* bh = d.to.get();
    Collider* other = d.other.get();
    if (!bh || !other) continue;
    if (!bh->object().activeInHierarchy() || bh->object().destroyed()) continue;
    // A leave is told even when the other side is already gone from the scene; an arrival is not.
    const bool otherGone = !other->object().activeInHierarchy() || other->object().destroyed();
    switch (d.kind) {
      case PhysicsEvent::Kind::TriggerEnter:
        if (!otherGone) bh->onTriggerEnter(*other);
        break;
      case PhysicsEvent::Kind::TriggerExit:
        bh->onTriggerExit(*other);
        break;
      case PhysicsEvent::Kind::CollisionBegin:
        if (!otherGone) bh->onCollisionBegin(*other);
        break;
    }
  }
}

}  // namespace engine
