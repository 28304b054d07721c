#pragma once
// An agent walking on the active navigation mesh. Each navigation step places its object at the
// agent's position and turns it to the agent's heading. A collider on its object follows it as a
// kinematic body. Without a mesh, the agent keeps its requests and joins when a mesh is built.
#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/navigation/NavCrowd.h"

namespace engine {

class NavigationSystem;

class NavAgent : public Component {
 public:
  float maxSpeed = 3.5f;           // scene field "speed", m/s
  float acceleration = 8.0f;       // m/s²
  float angularSpeed = 120.0f;     // degrees/s
  float stoppingDistance = 0.0f;   // m
  float radius = 0.5f;
  float height = 2.0f;
  std::uint32_t areaMask = kNavAllAreas;  // bit i = may walk on area i

  // Heads for the mesh point nearest to target. False when no mesh point is near it; without a
  // mesh yet, false too, and the destination is kept for when the agent joins one. Clears isStopped.
  bool setDestination(const Vec3& target);
  Vec3 destination() const;
  Vec3 velocity() const;
  float speed() const;  // current, m/s
  // Path length left; 0 with no path, infinity while a path is still being planned.
  float remainingDistance() const;
  bool hasPath() const;
  // Moves at once to the mesh point nearest to position (the object follows). False when no mesh
  // is near; without a mesh the object is simply moved there.
  bool warp(const Vec3& position);
  bool isStopped() const { return stopped_; }
  // Stopped agents halt at once and drop their path; resuming heads for the destination again.
  void setStopped(bool stopped);
  void stop() { setStopped(true); }

  AgentId agentId() const { return id_; }
  AgentParams params() const;

  void onActiveChanged(bool activeInHierarchy) override;
  void onDetach() override;

  static void describe(TypeInfo<NavAgent>& t) {
    t.field("speed", &NavAgent::maxSpeed)
        .field("acceleration", &NavAgent::acceleration)
        .field("angularSpeed", &NavAgent::angularSpeed)
        .field("stoppingDistance", &NavAgent::stoppingDistance)
        .field("radius", &NavAgent::radius)
        .field("height", &NavAgent::height)
        .field("areaMask", &NavAgent::areaMask)
        .op("Stop", &NavAgent::stop);
  }

 private:
  friend class NavigationSystem;
  NavCrowd* crowd() const;
  AgentId id_ = kNoAgent;
  AgentParams applied_;  // what the crowd has, to notice field changes
  std::optional<Vec3> wanted_;  // the last destination asked for
  bool stopped_ = false;
};

}  // namespace engine
