#pragma once
// Plain description types of the physics world. No Bullet here: game code sees GLM and ids only.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <variant>
#include <vector>

namespace engine {

// Handle of a body in a PhysicsWorld. Ids are never reused; 0 is "no body".
using BodyId = std::uint32_t;
// Handle of a joint in a PhysicsWorld. Ids are never reused; 0 is "no joint".
using JointId = std::uint32_t;
inline constexpr BodyId kNoBody = 0;
inline constexpr JointId kNoJoint = 0;
inline constexpr std::uint32_t kAllLayers = 0xffffffffu;

// Shapes, in the body's local frame before its scale. `centre` offsets the shape from the body's
// position (scaled with the body, rotated with it).
struct BoxShape {
  glm::vec3 halfExtents{0.5f};
  glm::vec3 centre{0.0f};
};
struct SphereShape {
  float radius = 0.5f;
  glm::vec3 centre{0.0f};
};
// Along the local y axis; `height` is the total height, end caps included (at least 2 * radius).
struct CapsuleShape {
  float radius = 0.5f;
  float height = 2.0f;
  glm::vec3 centre{0.0f};
};
using Shape = std::variant<BoxShape, SphereShape, CapsuleShape>;

enum class BodyKind {
  Static,     // never moves by itself; setPose teleports it
  Kinematic,  // moved by the game through setPose, pushes rigid bodies
  Rigid,      // moved by the dynamics solver (gravity, contacts, joints)
  Character,  // capsule moved by moveCharacter's sweeps
};

// Settings of a Character body's sweeps.
struct CharacterSettings {
  float stepHeight = 0.3f;        // ledges up to this height are climbed while walking on ground
  float maxSlopeDegrees = 45.0f;  // steeper surfaces are walls: no grounding, no climbing
  float skinWidth = 0.01f;        // gap kept to surfaces so the next sweep does not start touching
};

struct BodyDesc {
  Shape shape = BoxShape{};
  BodyKind kind = BodyKind::Static;
  bool trigger = false;  // a volume that reports enter/leave and blocks nothing
  int layer = 0;         // 0..31, tested against the layer masks of queries and other bodies
  // Layers this body listens to (bit i = layer i). Two bodies pair only when each listens to the
  // other's layer, so a trigger that listens to one layer never tests anything else.
  std::uint32_t mask = kAllLayers;
  // Bodies of one owner (the parts of one moving thing) never pair; null owns nothing.
  const void* owner = nullptr;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  float mass = 1.0f;            // Rigid only, > 0
  bool freezeRotation = false;  // Rigid only: contacts and joints never turn it
  bool enabled = true;
  CharacterSettings character;  // Character only
  void* user = nullptr;         // handed back by user(), ray hits and nothing else
};

struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct MoveResult {
  glm::vec3 position{0.0f};     // the body's position after the move
  bool grounded = false;        // the move ended on a walkable surface below the capsule
  std::vector<BodyId> touched;  // solid bodies the sweeps met during this move, by id
  std::vector<BodyId> begun;    // those of `touched` that the previous move did not touch
};

struct RayHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  BodyId body = kNoBody;
  void* user = nullptr;
  int layer = 0;
};

struct PhysicsEvent {
  enum class Kind { TriggerEnter, TriggerExit, CollisionBegin };
  Kind kind = Kind::TriggerEnter;
  BodyId a = kNoBody;  // the lower id of the pair
  BodyId b = kNoBody;  // the higher id of the pair
  friend bool operator==(const PhysicsEvent&, const PhysicsEvent&) = default;
};

}  // namespace engine
