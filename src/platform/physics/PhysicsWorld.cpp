/*
 * Wraps a Bullet dynamics world behind integer ids, so callers never hold a Bullet object. Bodies
 * enter through add(), which validates, bakes scale into the shape and records a PhysicsBody that
 * the Bullet object points back to. Their presence in the world, in the solid set used by
 * character sweeps, and in joints is then kept in step whenever they are enabled, moved or
 * removed. step() runs the solver if a rigid body is present, then rebuilds the trigger overlaps.
 * Changes since the previous step become events by comparing sorted pair lists. Events from
 * step(), moveCharacter() and role changes gather in one queue until takeEvents() empties it.
 */
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/CharacterSweep.h"
#include "platform/physics/bullet/PhysicsBody.h"

namespace engine {

using bullet::bodyOf;
using bullet::PhysicsBody;
using bullet::toBt;
using bullet::toGlm;

namespace {

using Pair = std::pair<BodyId, BodyId>;  // (lower id, higher id)

// Gives both orders of two ids one key: (7, 3) and (3, 7) both become (3, 7). The sorted lists and
// their comparisons depend on it, since otherwise one pair could show up as two.
Pair makePair(BodyId a, BodyId b) { return a < b ? Pair(a, b) : Pair(b, a); }

// How far a solid body may move before its bounds in the solid set are updated.
constexpr btScalar kSolidMargin = btScalar(0.05);

// Contact points closer than this count as touching for rigid bodies' collision-begin.
constexpr btScalar kTouchDistance = btScalar(0.01);

// A null `shape` means failure, and `error` then holds the reason that add() logs.
struct ShapeResult {
  std::unique_ptr<btConvexShape> shape;
  glm::vec3 centre{0.0f};
  std::string error;
};

// Bakes the body's scale into the shape: Bullet's non-uniform scaling of spheres and capsules
// is not what a scene author means by it.
ShapeResult makeShape(const Shape& desc, const glm::vec3& scale) {
  // Sizes use the absolute scale, so a mirrored body keeps a positive extent, while the centre
  // below uses the signed scale so that its offset mirrors too. With scale x = -2, half extent 0.5
  // and centre 1, the half extent becomes 1 and the centre -2.
  const glm::vec3 s = glm::abs(scale);
  if (s.x <= 0 || s.y <= 0 || s.z <= 0)
    return {nullptr, {}, "scale must be non-zero on every axis"};
  ShapeResult out;
  if (const auto* box = std::get_if<BoxShape>(&desc)) {
    const glm::vec3 half = box->halfExtents * s;
    if (half.x <= 0 || half.y <= 0 || half.z <= 0)
      return {nullptr, {}, "box half extents must be > 0"};
    out.shape = std::make_unique<btBoxShape>(toBt(half));
    out.centre = box->centre * scale;
  } else if (const auto* sphere = std::get_if<SphereShape>(&desc)) {
    // A sphere stays a sphere under uneven scale by taking the largest axis: radius 0.5 with scale
    // (1, 3, 2) gives 1.5.
    const float radius = sphere->radius * std::max({s.x, s.y, s.z});
    if (radius <= 0) return {nullptr, {}, "sphere radius must be > 0"};
    out.shape = std::make_unique<btSphereShape>(radius);
    out.centre = sphere->centre * scale;
  } else {
    const auto& capsule = std::get<CapsuleShape>(desc);
    // The radius follows the wider of x and z and the height follows y alone, so a scale can make
    // a valid capsule invalid. Radius 0.5 and height 2 with scale (3, 1, 1) become radius 1.5 and
    // height 2, which is rejected because 2 < 3.
    const float radius = capsule.radius * std::max(s.x, s.z);
    const float height = capsule.height * s.y;
    if (radius <= 0) return {nullptr, {}, "capsule radius must be > 0"};
    if (height < 2 * radius)
      return {nullptr, {}, "capsule height must be at least twice its radius"};
    // Bullet measures a capsule's height between the cap centres, without the caps. Radius 0.5 and
    // total height 2 therefore pass 1 here; a total of exactly twice the radius passes 0.
    out.shape = std::make_unique<btCapsuleShape>(radius, height - 2 * radius);
    out.centre = capsule.centre * scale;
  }
  return out;
}

// Bullet's origin is the centre of the shape, not the body's position, so the offset is rotated
// and added here. pose() and moveCharacter() subtract it again; all three must agree. `rotation`
// must be of unit length, and callers normalise it first.
btTransform shapeTransform(const glm::vec3& position, const glm::quat& rotation,
                           const glm::vec3& centre) {
  return btTransform(toBt(rotation), toBt(position + rotation * centre));
}

// Overlap test at the current poses: a penetrating contact point, not a stale manifold.
struct PenetrationTest : btCollisionWorld::ContactResultCallback {
  bool hit = false;
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Negative distance means penetration, so shapes that merely touch at distance 0 do not
    // overlap. `hit` is not reset, so each pair needs a new test object.
    if (point.getDistance() < 0) hit = true;
    return 0;
  }
};

// Filters queries by the body's own layer only; its mask and owner play no part. A body on layer 3
// is tested against bit 8. The shift relies on add() having limited layers to 0..31.
bool passesQuery(const btBroadphaseProxy* proxy, std::uint32_t layerMask, bool hitTriggers) {
  const PhysicsBody& body = bodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  return (layerMask & (1u << body.layer)) != 0 && (hitTriggers || !body.trigger);
}

struct RayQuery : btCollisionWorld::ClosestRayResultCallback {
  RayQuery(const btVector3& from, const btVector3& to, std::uint32_t mask, bool triggers)
      : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}
  // Replaces Bullet's default group and mask test, so that candidates are dropped by layer and
  // trigger role before the exact ray test.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return passesQuery(proxy, layerMask, hitTriggers);
  }
  std::uint32_t layerMask;
  bool hitTriggers;
};

struct SphereQuery : btCollisionWorld::ContactResultCallback {
  SphereQuery(const btCollisionObject& probe, std::uint32_t mask, bool triggers)
      : probe(probe), layerMask(mask), hitTriggers(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return passesQuery(proxy, layerMask, hitTriggers);
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    if (point.getDistance() >= 0) return 0;
    // The probe may arrive as either of the two objects, so it is recognised by address. It has no
    // PhysicsBody behind it, so bodyOf must be called only on the other one.
    const btCollisionObject* other =
        w0->getCollisionObject() == &probe ? w1->getCollisionObject() : w0->getCollisionObject();
    // Runs once per contact point, so an id can be added several times; overlapSphere() removes
    // the duplicates.
    found.push_back(bodyOf(other).id);
    return 0;
  }
  const btCollisionObject& probe;
  std::uint32_t layerMask;
  bool hitTriggers;
  std::vector<BodyId> found;
};

// The constraint refers to both bodies' Bullet objects, so a joint must be destroyed before either
// body. `inWorld` tells whether the constraint is currently added to the world.
struct Joint {
  BodyId a = kNoBody;
  BodyId b = kNoBody;
  std::unique_ptr<btHingeConstraint> constraint;
  bool inWorld = false;
};

}  // namespace

// Member order matters, because members are built top down and destroyed bottom up. The world
// points at the dispatcher, broadphase, solver and configuration, so it comes after them; joints
// come after bodies so that constraints die before the objects they refer to.
struct PhysicsWorld::Impl {
  bullet::PairFilter filter;
  btDefaultCollisionConfiguration config;
  bullet::PhysicsDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  // Held by pointer so that a PhysicsBody keeps its address when the map rehashes; each Bullet
  // object stores that address as its user pointer.
  std::unordered_map<BodyId, std::unique_ptr<PhysicsBody>> bodies;
  std::map<JointId, Joint> joints;
  BodyId nextBody = 1;
  JointId nextJoint = 1;
  // Number of Rigid bodies in the world, asleep or awake. It decides whether step() runs the
  // solver and how setPose() treats kinematic bodies, so only enterWorld() and leaveWorld() change
  // it.
  int rigidInWorld = 0;
  std::vector<Pair> overlaps;       // trigger pairs overlapping after the last step, sorted
  std::vector<Pair> rigidContacts;  // rigid contacts after the last step, sorted
  std::vector<PhysicsEvent> events;
  // The solid bodies alone, for the character sweeps: the broadphase also holds every trigger,
  // and many large overlapping volumes make a query walk much of its tree.
  bullet::SolidSets solids;
  bullet::SweepScratch sweepScratch;

  Impl() {
    // Installed before any body can be added, so that each pair the broadphase creates has gone
    // through the filter.
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // Static bodies sleep; those the game teleports get their bounds refreshed by setPose.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0, btScalar(-9.81), 0));
  }

  // The body and joint maps are destroyed before the world, which would otherwise still point at
  // freed objects during its own destruction. Constraints leave first because they refer to the
  // bodies.
  ~Impl() {
    for (auto& [id, joint] : joints)
      if (joint.inWorld) world.removeConstraint(joint.constraint.get());
    for (auto& [id, body] : bodies)
      if (body->inWorld) world.removeRigidBody(body->object.get());
  }

  // Lookup for methods that warn about unknown ids; `caller` is the public method named in the
  // log. contains(), enabled() and trigger() search the map directly and stay silent.
  PhysicsBody* find(BodyId id, const char* caller) const {
    const auto it = bodies.find(id);
    if (it != bodies.end()) return it->second.get();
    logWarning(std::string("PhysicsWorld::") + caller + ": no body with id " + std::to_string(id) +
               " (removed already, or never added)");
    return nullptr;
  }

  void enterWorld(PhysicsBody& body) {
    // Makes a repeated call harmless to `rigidInWorld`, which would otherwise count the body
    // twice.
    if (body.inWorld) return;
    world.addRigidBody(body.object.get());
    // Bodies moved by the game must stay awake: Bullet skips sleeping objects when it refreshes
    // bounds and when it derives kinematic speeds.
    if (body.kind == BodyKind::Kinematic || body.kind == BodyKind::Character)
      body.object->setActivationState(DISABLE_DEACTIVATION);
    body.inWorld = true;
    if (body.kind == BodyKind::Rigid) ++rigidInWorld;
    placeSolid(body);
  }

  void leaveWorld(PhysicsBody& body) {
    if (!body.inWorld) return;
    world.removeRigidBody(body.object.get());
    // Cleared before placeSolid(), which reads this flag to decide that the body's leaf must go.
    body.inWorld = false;
    if (body.kind == BodyKind::Rigid) --rigidInWorld;
    placeSolid(body);
  }

  // Keeps the body's leaf in the solid set in step with its role and pose.
  void placeSolid(PhysicsBody& body) {
    // A leaf must be removed from the same tree it was inserted into, so a body's isStatic()
    // answer must not change while it has a leaf.
    btDbvt& set = body.isStatic() ? solids.still : solids.moving;
    if (!body.inWorld || body.trigger) {
      if (body.solidLeaf) set.remove(body.solidLeaf);
      body.solidLeaf = nullptr;
      return;
    }
    const btCollisionObject& object = *body.object;
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    btDbvtVolume bounds = btDbvtVolume::FromMM(lo, hi);
    // Bullet leaves the tree alone while the new bounds still fit in the leaf, and otherwise
    // stores them enlarged by the margin. A first insertion is exact; after the first move beyond
    // it, drifts of up to 0.05 cost no tree update.
    if (body.solidLeaf)
      set.update(body.solidLeaf, bounds, btVector3(0, 0, 0), kSolidMargin);
    else
      body.solidLeaf = set.insert(bounds, body.object.get());
  }

  // Sends TriggerExit now for the body's overlaps that `ends` says are over.
  template <class Ends>
  void endOverlaps(BodyId id, Ends ends) {
    // Erasing a pair as its exit is queued keeps the next updateOverlaps() from reporting the same
    // exit again. The erase preserves the order of the rest, so `overlaps` stays sorted.
    std::erase_if(overlaps, [&](const Pair& p) {
      if (p.first != id && p.second != id) return false;
      if (!ends(p)) return false;
      events.push_back({PhysicsEvent::Kind::TriggerExit, p.first, p.second});
      return true;
    });
  }

  // Sends no event. A contact that still exists after the next solver step is then reported as a
  // new CollisionBegin.
  void forgetContacts(BodyId id) {
    std::erase_if(rigidContacts, [id](const Pair& p) { return p.first == id || p.second == id; });
  }

  // Keeps the constraint in the world exactly while both bodies are there: disabling one end takes
  // it out, and enabling that end puts it back. at() relies on remove() erasing a body's joints
  // before the body itself.
  void syncJoint(Joint& joint) {
    const bool wanted = bodies.at(joint.a)->inWorld && bodies.at(joint.b)->inWorld;
    if (wanted == joint.inWorld) return;
    if (wanted)
      world.addConstraint(joint.constraint.get(), /*disableCollisionsBetweenLinkedBodies=*/true);
    else
      world.removeConstraint(joint.constraint.get());
    joint.inWorld = wanted;
  }

  void syncJointsOf(BodyId id) {
    for (auto& [jid, joint] : joints)
      if (joint.a == id || joint.b == id) syncJoint(joint);
  }

  // Reports the pairs of `after` missing from `before`.
  static void emitDiff(const std::vector<Pair>& before, const std::vector<Pair>& after,
                       PhysicsEvent::Kind kind, std::vector<PhysicsEvent>& out) {
    // Both lists must be sorted, as set_difference requires. With before {(1,2), (3,4)} and after
    // {(3,4), (5,6)}, only (5,6) is reported.
    std::vector<Pair> fresh;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                        std::back_inserter(fresh));
    for (const Pair& p : fresh) out.push_back({kind, p.first, p.second});
  }

  void collectRigidContacts() {
    std::vector<Pair> now;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
      for (int k = 0; k < manifold->getNumContacts(); ++k) {
        // Manifolds can keep points that are slightly apart, so distance decides. A point 0.008
        // apart counts as touching and one 0.02 apart does not; one close point is enough for the
        // pair.
        if (manifold->getContactPoint(k).getDistance() <= kTouchDistance) {
          now.push_back(makePair(bodyOf(manifold->getBody0()).id, bodyOf(manifold->getBody1()).id));
          break;
        }
      }
    }
    std::sort(now.begin(), now.end());
    // Leaves each pair once even if several manifolds reported it, and gives emitDiff() the sorted
    // list it needs.
    now.erase(std::unique(now.begin(), now.end()), now.end());
    emitDiff(rigidContacts, now, PhysicsEvent::Kind::CollisionBegin, events);
    rigidContacts = std::move(now);
  }

  // The broadphase's candidates at the current poses, each confirmed by a fresh narrow-phase test.
  void updateOverlaps() {
    // Brings the pair cache up to date with bodies moved since it was last computed. When the
    // solver did not run in this step, nothing else in the step does this.
    world.computeOverlappingPairs();
    std::vector<Pair> now;
    btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
      btBroadphaseProxy* p0 = pairs[i].m_pProxy0;
      btBroadphaseProxy* p1 = pairs[i].m_pProxy1;
      auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
      auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
      const PhysicsBody& a = bodyOf(o0);
      const PhysicsBody& b = bodyOf(o1);
      if (!bullet::notifiesOverlap(a, b)) continue;
      // The cache keeps pairs of its enlarged bounds for a while: check the exact bounds first.
      if (!TestAabbAgainstAabb2(p0->m_aabbMin, p0->m_aabbMax, p1->m_aabbMin, p1->m_aabbMax))
        continue;
      PenetrationTest test;
      world.contactPairTest(o0, o1, test);
      if (test.hit) now.push_back(makePair(a.id, b.id));
    }
    std::sort(now.begin(), now.end());
    // Swapping the arguments turns the comparison into a search for pairs that vanished. With old
    // overlaps {(1,5)} and new ones {(1,6)}, this line sends the exit of (1,5) and the next the
    // entry of (1,6).
    emitDiff(now, overlaps, PhysicsEvent::Kind::TriggerExit, events);
    emitDiff(overlaps, now, PhysicsEvent::Kind::TriggerEnter, events);
    overlaps.swap(now);
  }

  // The farthest any collider can be from `origin`, so an unbounded ray can be made finite
  // without losing float precision on a huge length.
  btScalar reachFrom(const btVector3& origin) const {
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    const btVector3 toLo = (origin - lo).absolute();
    const btVector3 toHi = (origin - hi).absolute();
    // Takes the farther side of the world bounds on each axis, which gives the distance to the
    // farthest corner. From the origin of a world spanning -10..10 on each axis that is about
    // 17.3, so the result is about 18.3. The extra 1 also keeps the ray from having zero length
    // when the bounds shrink to the origin.
    const btVector3 far(std::max(toLo.x(), toHi.x()), std::max(toLo.y(), toHi.y()),
                        std::max(toLo.z(), toHi.z()));
    return far.length() + 1;
  }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

// All checks come before an id is taken or anything is stored, so a rejected description leaves
// the world unchanged.
BodyId PhysicsWorld::add(const BodyDesc& desc) {
  const auto fail = [](const std::string& why) {
    logError("PhysicsWorld::add: " + why);
    return kNoBody;
  };
  if (desc.layer < 0 || desc.layer > 31)
    return fail("layer " + std::to_string(desc.layer) + " is outside 0..31");
  // Written as a negated comparison so that a NaN mass is rejected as well.
  if (desc.kind == BodyKind::Rigid && !(desc.mass > 0))
    return fail("a rigid body needs a mass > 0, got " + std::to_string(desc.mass));
  if (desc.kind == BodyKind::Character && !std::holds_alternative<CapsuleShape>(desc.shape))
    return fail("a character body must be a capsule");
  ShapeResult shape = makeShape(desc.shape, desc.scale);
  if (!shape.shape) return fail(shape.error);

  auto body = std::make_unique<PhysicsBody>();
  body->id = impl_->nextBody++;
  body->kind = desc.kind;
  body->trigger = desc.trigger;
  body->layer = desc.layer;
  body->mask = desc.mask;
  body->owner = desc.owner;
  body->enabled = desc.enabled;
  body->user = desc.user;
  body->centre = shape.centre;
  body->character = desc.character;
  body->shape = std::move(shape.shape);

  // Mass 0 tells Bullet that the solver must not move the body, so every kind but Rigid gets it
  // whatever the description says.
  const btScalar mass = desc.kind == BodyKind::Rigid ? desc.mass : 0;
  btVector3 inertia(0, 0, 0);
  if (mass > 0) body->shape->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, body->shape.get(), inertia);
  info.m_startWorldTransform =
      shapeTransform(desc.position, glm::normalize(desc.rotation), body->centre);
  body->object = std::make_unique<btRigidBody>(info);
  btRigidBody& object = *body->object;
  // bodyOf results and the cast in step() depend on this link. The address stays valid when the
  // unique_ptr is moved into the map below.
  object.setUserPointer(body.get());
  object.setUserIndex(static_cast<int>(body->id));
  int flags = object.getCollisionFlags();
  // Bullet marks a massless body static. Bodies the game moves need the kinematic flag in its
  // place, so that Bullet treats them as moving objects of infinite mass.
  if (desc.kind == BodyKind::Kinematic || desc.kind == BodyKind::Character)
    flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
  if (desc.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object.setCollisionFlags(flags);
  if (desc.kind == BodyKind::Rigid && desc.freezeRotation) object.setAngularFactor(0);

  const BodyId id = body->id;
  // `body` is empty after the move into the map, so the reference is taken first. A disabled body
  // is stored and gets its id, but stays out of the world until setEnabled().
  PhysicsBody& ref = *body;
  impl_->bodies.emplace(id, std::move(body));
  if (ref.enabled) impl_->enterWorld(ref);
  return id;
}

// The order matters: exits are queued and joints erased while the body still exists, then it
// leaves the world, and the map entry goes last because that frees `body`.
void PhysicsWorld::remove(BodyId id) {
  PhysicsBody* body = impl_->find(id, "remove");
  if (!body) return;
  impl_->endOverlaps(id, [](const Pair&) { return true; });
  impl_->forgetContacts(id);
  for (auto it = impl_->joints.begin(); it != impl_->joints.end();) {
    if (it->second.a == id || it->second.b == id) {
      if (it->second.inWorld) impl_->world.removeConstraint(it->second.constraint.get());
      it = impl_->joints.erase(it);
    } else {
      ++it;
    }
  }
  impl_->leaveWorld(*body);
  impl_->bodies.erase(id);
}

bool PhysicsWorld::contains(BodyId id) const { return impl_->bodies.count(id) != 0; }

void PhysicsWorld::setEnabled(BodyId id, bool enabled) {
  PhysicsBody* body = impl_->find(id, "setEnabled");
  if (!body || body->enabled == enabled) return;
  body->enabled = enabled;
  if (enabled) {
    impl_->enterWorld(*body);
  } else {
    impl_->endOverlaps(id, [](const Pair&) { return true; });
    impl_->forgetContacts(id);
    // Forgetting what the character touched makes its first move after being enabled again report
    // those bodies as newly begun.
    body->touching.clear();
    body->grounded = false;
    impl_->leaveWorld(*body);
  }
  // Must follow enterWorld() or leaveWorld(), because syncJoint() reads the `inWorld` flag they
  // set.
  impl_->syncJointsOf(id);
}

bool PhysicsWorld::enabled(BodyId id) const {
  const auto it = impl_->bodies.find(id);
  return it != impl_->bodies.end() && it->second->enabled;
}

void PhysicsWorld::setTrigger(BodyId id, bool trigger) {
  PhysicsBody* body = impl_->find(id, "setTrigger");
  if (!body || body->trigger == trigger) return;
  body->trigger = trigger;
  btRigidBody& object = *body->object;
  const int flags = object.getCollisionFlags();
  object.setCollisionFlags(trigger ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE
                                   : flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
  // The pair cache filtered this body's pairs by its old role: rebuild them.
  if (body->inWorld) impl_->world.refreshBroadphaseProxy(&object);
  impl_->placeSolid(*body);
  impl_->forgetContacts(id);
  // Turning solid can only end overlaps, and not always: if the other body is a trigger, the pair
  // may still qualify and then gets no exit. A body that becomes a trigger gets its entries from
  // the next step().
  if (!trigger) {
    const auto& bodies = impl_->bodies;
    impl_->endOverlaps(id, [&](const Pair& p) {
      return !bullet::notifiesOverlap(*bodies.at(p.first), *bodies.at(p.second));
    });
  }
}

bool PhysicsWorld::trigger(BodyId id) const {
  const auto it = impl_->bodies.find(id);
  return it != impl_->bodies.end() && it->second->trigger;
}

void PhysicsWorld::setPose(BodyId id, const glm::vec3& position, const glm::quat& rotation) {
  PhysicsBody* body = impl_->find(id, "setPose");
  if (!body) return;
  btRigidBody& object = *body->object;
  const btTransform transform = shapeTransform(position, glm::normalize(rotation), body->centre);
  switch (body->kind) {
    case BodyKind::Rigid:
      // A teleported rigid body must be woken, or one that had fallen asleep would hang at its new
      // place.
      object.setCenterOfMassTransform(transform);
      object.activate(true);
      break;
    case BodyKind::Kinematic:
      // The solver derives a kinematic body's speed from its last two poses; while no solver
      // runs there is no last pose to keep.
      object.setWorldTransform(transform);
      // With a solver running, the old pose is left in place so that the difference becomes speed:
      // a move of 0.1 before a step of 0.02 pushes at 5 units per second. Without one, the old
      // pose would go stale and cause a false jump in speed once a rigid body appears.
      if (impl_->rigidInWorld == 0) object.setInterpolationWorldTransform(transform);
      break;
    default:
      // Setting both poses alike means the jump implies no speed.
      object.setWorldTransform(transform);
      object.setInterpolationWorldTransform(transform);
      break;
  }
  // Static bodies sleep and are skipped by Bullet's own refresh, so without this the broadphase
  // would keep testing them at the old place.
  if (body->inWorld) impl_->world.updateSingleAabb(&object);
  impl_->placeSolid(*body);
}

Pose PhysicsWorld::pose(BodyId id) const {
  const PhysicsBody* body = impl_->find(id, "pose");
  if (!body) return {};
  const btTransform& transform = body->object->getWorldTransform();
  const glm::quat rotation = toGlm(transform.getRotation());
  // Undoes shapeTransform(). A body at the origin with centre (0, 1, 0) and no rotation sits at
  // (0, 1, 0) in Bullet and is reported at (0, 0, 0). An unknown id yields the default pose.
  return {toGlm(transform.getOrigin()) - rotation * body->centre, rotation};
}

void* PhysicsWorld::user(BodyId id) const {
  const PhysicsBody* body = impl_->find(id, "user");
  return body ? body->user : nullptr;
}

int PhysicsWorld::layer(BodyId id) const {
  const PhysicsBody* body = impl_->find(id, "layer");
  return body ? body->layer : -1;
}

MoveResult PhysicsWorld::moveCharacter(BodyId id, const glm::vec3& displacement) {
  PhysicsBody* body = impl_->find(id, "moveCharacter");
  if (!body) return {};
  MoveResult result;
  if (body->kind != BodyKind::Character || !body->inWorld) {
    logWarning("PhysicsWorld::moveCharacter: body " + std::to_string(id) +
               (body->inWorld ? " is not a character body" : " is disabled"));
    result.position = pose(id).position;
    return result;
  }
  btRigidBody& object = *body->object;
  // The solid set knows nothing of layers or owners, so the callback applies the pair rules to
  // each candidate. The scratch storage is lent from the world and shared by all characters.
  bullet::CharacterSweep sweep(
      impl_->solids, object, *body->shape, body->character,
      [body](const btCollisionObject& other) { return bullet::mayPair(*body, bodyOf(&other)); },
      impl_->sweepScratch);
  // The grounded state left by the previous move is an input here, because climbing ledges depends
  // on it.
  const bullet::CharacterMoveOutcome outcome = sweep.move(toBt(displacement), body->grounded);

  btTransform transform = object.getWorldTransform();
  transform.setOrigin(outcome.origin);
  object.setWorldTransform(transform);
  // Both poses are set, so the solver sees no speed in a character's sweep.
  object.setInterpolationWorldTransform(transform);
  impl_->world.updateSingleAabb(&object);
  // Puts the capsule at its new place in the solid set, so that other characters moved later in
  // the same step meet it there.
  impl_->placeSolid(*body);

  for (const btCollisionObject* other : outcome.touched) result.touched.push_back(bodyOf(other).id);
  std::sort(result.touched.begin(), result.touched.end());
  result.touched.erase(std::unique(result.touched.begin(), result.touched.end()),
                       result.touched.end());
  // Works because both lists are sorted and free of duplicates. If the last move touched {3, 8}
  // and this one {3, 5}, `begun` is {5}; 8 is dropped without an event and counts as begun if
  // touched again.
  std::set_difference(result.touched.begin(), result.touched.end(), body->touching.begin(),
                      body->touching.end(), std::back_inserter(result.begun));
  for (BodyId other : result.begun) {
    const Pair p = makePair(id, other);
    impl_->events.push_back({PhysicsEvent::Kind::CollisionBegin, p.first, p.second});
  }
  body->touching = result.touched;
  body->grounded = outcome.grounded;
  result.grounded = outcome.grounded;
  result.position = toGlm(outcome.origin) - toGlm(transform.getRotation()) * body->centre;
  return result;
}

glm::vec3 PhysicsWorld::linearVelocity(BodyId id) const {
  const PhysicsBody* body = impl_->find(id, "linearVelocity");
  return body ? toGlm(body->object->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::setLinearVelocity(BodyId id, const glm::vec3& velocity) {
  PhysicsBody* body = impl_->find(id, "setLinearVelocity");
  // Other kinds are ignored without a warning, since the solver does not move them.
  if (!body || body->kind != BodyKind::Rigid) return;
  body->object->setLinearVelocity(toBt(velocity));
  body->object->activate(true);
}

JointId PhysicsWorld::connectHinge(BodyId a, BodyId b, const glm::vec3& pivotInA,
                                   const glm::vec3& axisInA) {
  PhysicsBody* bodyA = impl_->find(a, "connectHinge");
  PhysicsBody* bodyB = impl_->find(b, "connectHinge");
  if (!bodyA || !bodyB) return kNoJoint;
  if (a == b) {
    logError("PhysicsWorld::connectHinge: body " + std::to_string(a) +
             " cannot be hinged to itself");
    return kNoJoint;
  }
  // Normalising a zero axis would put NaN into the constraint, so near-zero axes are refused.
  if (glm::length(axisInA) < 1e-6f) {
    logError("PhysicsWorld::connectHinge: the axis of the hinge between bodies " +
             std::to_string(a) + " and " + std::to_string(b) + " is zero");
    return kNoJoint;
  }
  // Bullet's frames sit on the shapes' centres; ours on the bodies' positions.
  const btTransform& frameA = bodyA->object->getWorldTransform();
  const btTransform& frameB = bodyB->object->getWorldTransform();
  // Moves the pivot from a's position to its shape centre: pivot (0, 2, 0) with centre (0, 1, 0)
  // becomes (0, 1, 0).
  const btVector3 pivotA = toBt(pivotInA - bodyA->centre);
  const btVector3 axisA = toBt(glm::normalize(axisInA));
  const btVector3 worldPivot = frameA * pivotA;
  const btVector3 worldAxis = frameA.getBasis() * axisA;
  // Goes through world space at the current poses, so both bodies must already be placed as they
  // should be linked. With a at x = 0, b at x = 2, no rotation and pivotA at x = 1, pivotB is at x
  // = -1. For the axis, the transpose serves as the inverse because the basis is a pure rotation.
  const btVector3 pivotB = frameB.inverse() * worldPivot;
  const btVector3 axisB = frameB.getBasis().transpose() * worldAxis;

  Joint joint;
  joint.a = a;
  joint.b = b;
  joint.constraint = std::make_unique<btHingeConstraint>(*bodyA->object, *bodyB->object, pivotA,
                                                         pivotB, axisA, axisB);
  const JointId id = impl_->nextJoint++;
  Joint& stored = impl_->joints.emplace(id, std::move(joint)).first->second;
  // The joint is stored even if one body is disabled; it takes effect when both are in the world.
  impl_->syncJoint(stored);
  bodyA->object->activate(true);
  bodyB->object->activate(true);
  return id;
}

void PhysicsWorld::disconnect(JointId id) {
  const auto it = impl_->joints.find(id);
  if (it == impl_->joints.end()) {
    logWarning("PhysicsWorld::disconnect: no joint with id " + std::to_string(id));
    return;
  }
  if (it->second.inWorld) impl_->world.removeConstraint(it->second.constraint.get());
  // Wakes both bodies so that one the hinge was holding up starts to move. at() finds them because
  // a joint does not outlive its bodies.
  impl_->bodies.at(it->second.a)->object->activate(true);
  impl_->bodies.at(it->second.b)->object->activate(true);
  impl_->joints.erase(it);
}

std::size_t PhysicsWorld::jointCount() const { return impl_->joints.size(); }

bool PhysicsWorld::solving() const { return impl_->rigidInWorld > 0; }

void PhysicsWorld::setGravity(const glm::vec3& gravity) { impl_->world.setGravity(toBt(gravity)); }
glm::vec3 PhysicsWorld::gravity() const { return toGlm(impl_->world.getGravity()); }

void PhysicsWorld::step(float dt) {
  if (impl_->rigidInWorld > 0 && dt > 0) {
    // maxSubSteps = 0: exactly one solver tick of dt; the caller owns the fixed-step clock.
    impl_->world.stepSimulation(dt, 0, dt);
    // Every rigid body, not only the awake ones: one that fell asleep moved in its last step.
    const btCollisionObjectArray& objects = impl_->world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
      auto& body = *static_cast<PhysicsBody*>(objects[i]->getUserPointer());
      // Only the solver moves rigid bodies, so their leaves are updated here; setPose() and
      // moveCharacter() do it for the bodies they move.
      if (body.kind == BodyKind::Rigid) impl_->placeSolid(body);
    }
    impl_->collectRigidContacts();
  } else {
    // No solver ran, so no contact is current. Contacts found by the next solver step are reported
    // as new.
    impl_->rigidContacts.clear();
  }
  // Runs whatever `dt` is, so triggers also work in a world without rigid bodies.
  impl_->updateOverlaps();
}

std::vector<PhysicsEvent> PhysicsWorld::takeEvents() {
  std::vector<PhysicsEvent> out;
  out.swap(impl_->events);
  // The sort must be stable. Enter (2,5), Enter (1,9), Exit (2,5) becomes Enter (1,9), Enter
  // (2,5), Exit (2,5), with the entry still before its exit.
  std::stable_sort(out.begin(), out.end(), [](const PhysicsEvent& x, const PhysicsEvent& y) {
    return std::pair(x.a, x.b) < std::pair(y.a, y.b);
  });
  return out;
}

std::optional<RayHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, std::uint32_t layerMask,
                                            bool hitTriggers) const {
  const float length = glm::length(direction);
  // The negated comparisons also turn away NaN lengths and distances.
  if (!(length > 1e-6f) || !(maxDistance > 0)) return std::nullopt;
  const btVector3 from = toBt(origin);
  const btScalar reach = std::isfinite(maxDistance) ? maxDistance : impl_->reachFrom(from);
  const btVector3 to = from + toBt(direction / length) * reach;
  RayQuery query(from, to, layerMask, hitTriggers);
  impl_->world.rayTest(from, to, query);
  if (!query.hasHit()) return std::nullopt;
  const PhysicsBody& body = bodyOf(query.m_collisionObject);
  RayHit hit;
  hit.point = toGlm(query.m_hitPointWorld);
  hit.normal = glm::normalize(toGlm(query.m_hitNormalWorld));
  // The fraction is relative to the finite ray, so it is multiplied by `reach` and not by
  // maxDistance, which may be infinite. A fraction of 0.25 on a reach of 40 gives 10.
  hit.distance = query.m_closestHitFraction * reach;
  hit.body = body.id;
  hit.user = body.user;
  hit.layer = body.layer;
  return hit;
}

std::vector<BodyId> PhysicsWorld::overlapSphere(const glm::vec3& centre, float radius,
                                                std::uint32_t layerMask, bool hitTriggers) const {
  if (!(radius > 0)) return {};
  btSphereShape sphere(radius);
  // A temporary object that is never added to the world, so the query leaves no trace and the
  // sphere cannot find itself.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(centre)));
  SphereQuery query(probe, layerMask, hitTriggers);
  impl_->world.contactTest(&probe, query);
  std::sort(query.found.begin(), query.found.end());
  query.found.erase(std::unique(query.found.begin(), query.found.end()), query.found.end());
  return query.found;
}

}  // namespace engine
