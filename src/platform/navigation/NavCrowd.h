#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/navigation/NavMeshInput.h"

namespace engine {

class NavMesh;

// An agent handle. 0 is no agent; a removed agent's handle never names a later agent.
using AgentId = std::uint32_t;
inline constexpr AgentId kNoAgent = 0;

struct AgentParams {
    float speed = 3.5f;             // top speed, m/s
    float acceleration = 8.0f;      // m/s²; also how hard it brakes before the stopping distance
    float angularSpeed = 360.0f;    // how fast the heading turns, degrees/s
    float stoppingDistance = 0.0f;  // arrives this close to the destination (at least 5 cm)
    float radius = 0.4f;            // for avoiding other agents; walls use the mesh's agent radius
    float height = 1.0f;
    std::uint32_t areaMask = kNavAllAreas;  // bit i = may walk on area i
};

struct NavCrowdSettings {
    int maxAgents = 64;
    float maxAgentRadius = 1.0f;            // the largest agent radius; sizes neighbour queries
    float destinationSnapDistance = 2.0f;   // how far a destination or placement may be off the mesh
};

// Agents moving on one NavMesh (DetourCrowd), steering around each other. The mesh must outlive
// the crowd. Calls with a stale or unknown AgentId do nothing and return zero values.
// Yaw is in degrees about +Y, 0 facing +Z, 90 facing +X.
class NavCrowd {
public:
    explicit NavCrowd(const NavMesh& mesh, NavCrowdSettings settings = {});
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Places an agent at the mesh point nearest to position. kNoAgent when the crowd is full, no
    // mesh is within the snap distance, or more than 16 different area masks are in use.
    AgentId addAgent(glm::vec3 position, const AgentParams& params);
    void removeAgent(AgentId id);
    bool contains(AgentId id) const;
    int agentCount() const;

    // False (and the old parameters kept) when the id is unknown or no filter is left for the mask.
    bool setParams(AgentId id, const AgentParams& params);
    AgentParams params(AgentId id) const;

    // Heads for the mesh point nearest to target (on the agent's areas). False, and nothing
    // changed, when no mesh is within the snap distance. An unreachable target sends the agent
    // as close as the mesh allows.
    bool setDestination(AgentId id, glm::vec3 target);
    // The snapped destination; the agent's start point until one is set.
    glm::vec3 destination(AgentId id) const;
    // True from setDestination until the agent arrives, is stopped or its path fails; includes the
    // frames while the path is still being planned.
    bool hasPath(AgentId id) const;
    // Path length left to the destination; 0 without a path, infinity while the path is planned.
    float remainingDistance(AgentId id) const;

    glm::vec3 position(AgentId id) const;
    glm::vec3 velocity(AgentId id) const;
    float speed(AgentId id) const;
    float yawDegrees(AgentId id) const;
    void setYawDegrees(AgentId id, float yaw);

    // Moves the agent at once to the mesh point nearest to position, speed zero; a destination it
    // was heading for is planned again from there. False when no mesh is near.
    bool warp(AgentId id, glm::vec3 position);
    // Drops the path and halts the agent at once.
    void stop(AgentId id);

    // Advances every agent by dt seconds of scaled time. dt <= 0 changes nothing.
    void update(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
