#pragma once
// Small scenes shared by the physics tests: a ground whose top is y = 0, boxes, capsules.
#include <algorithm>
#include <ostream>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace engine::testing {

inline constexpr float kStep = 0.02f;  // the game's fixed step

inline BodyId addBox(PhysicsWorld& world, glm::vec3 centre, glm::vec3 half,
                     BodyKind kind = BodyKind::Static, bool trigger = false, int layer = 0,
                     void* user = nullptr) {
  BodyDesc desc;
  desc.shape = BoxShape{half, {}};
  desc.kind = kind;
  desc.trigger = trigger;
  desc.layer = layer;
  desc.position = centre;
  desc.user = user;
  return world.add(desc);
}

// A 100 m square slab, 1 m thick, top at y = 0.
inline BodyId addGround(PhysicsWorld& world) {
  return addBox(world, {0, -0.5f, 0}, {50, 0.5f, 50});
}

// Capsule of radius 0.3 and height 1.2 whose bottom is `gap` above y = `floor`.
inline constexpr float kRadius = 0.3f;
inline constexpr float kHalfHeight = 0.6f;
inline BodyId addCharacter(PhysicsWorld& world, float x, float z, float floor = 0,
                           float gap = 0.01f, CharacterSettings settings = {}) {
  BodyDesc desc;
  desc.shape = CapsuleShape{kRadius, 2 * kHalfHeight, {}};
  desc.kind = BodyKind::Character;
  desc.position = {x, floor + kHalfHeight + gap, z};
  desc.character = settings;
  return world.add(desc);
}

// The events while b overlaps what it was placed in (two steps), then after b moves 10 m away.
struct EnterThenLeave {
  std::vector<PhysicsEvent> entered, left;
};
inline EnterThenLeave overlapThenPart(PhysicsWorld& world, BodyId b) {
  EnterThenLeave out;
  world.step(kStep);
  world.step(kStep);
  out.entered = world.takeEvents();
  world.setPose(b, {10, 0, 0}, glm::quat(1, 0, 0, 0));
  world.step(kStep);
  out.left = world.takeEvents();
  return out;
}

inline PhysicsEvent enter(BodyId a, BodyId b) {
  return {PhysicsEvent::Kind::TriggerEnter, std::min(a, b), std::max(a, b)};
}
inline PhysicsEvent exit(BodyId a, BodyId b) {
  return {PhysicsEvent::Kind::TriggerExit, std::min(a, b), std::max(a, b)};
}
inline PhysicsEvent begin(BodyId a, BodyId b) {
  return {PhysicsEvent::Kind::CollisionBegin, std::min(a, b), std::max(a, b)};
}

}  // namespace engine::testing

namespace engine {
inline void PrintTo(const PhysicsEvent& e, std::ostream* os) {
  static const char* const kNames[] = {"TriggerEnter", "TriggerExit", "CollisionBegin"};
  *os << kNames[static_cast<int>(e.kind)] << "(" << e.a << ", " << e.b << ")";
}
}  // namespace engine
