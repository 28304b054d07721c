#include "platform/navigation/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshImpl.h"

namespace engine {
namespace {

struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};

// Rats, robots and drones: a few dozen agents, never a dense crowd. Topology optimisation (a
// sliced re-plan every half second) buys nothing on open ruins, so it is left out; low-quality
// velocity sampling is enough to steer around a handful of neighbours.
constexpr unsigned char kUpdateFlags =
    DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
constexpr float kCollisionRangeRadii = 8.0f;
constexpr float kPathOptimizationRadii = 30.0f;
constexpr float kSeparationWeight = 2.0f;
constexpr float kArriveEpsilon = 0.05f;  // with stoppingDistance 0 Detour only slows asymptotically
constexpr float kTurnMinSpeed = 0.05f;   // below this the heading holds instead of jittering
constexpr int kMaxPathCorners = 512;
// Behaviours set a destination every frame. Asking Detour again restarts path planning (and skips
// a frame of braking), so a destination this close to the current one changes nothing...
constexpr float kSameDestination = 0.01f;
// ...one that moved no further than this slides the path's end along the mesh...
constexpr float kRetargetJump = 1.0f;
// ...until the end has drifted this far from where it was last planned to, when a fresh plan
// straightens what the slides bent.
constexpr float kReplanDrift = 4.0f;

float wrapDegrees(float a) {
    a = std::fmod(a + 180.0f, 360.0f);
    if (a < 0.0f) a += 360.0f;
    return a - 180.0f;
}

glm::vec3 toVec(const float* p) { return {p[0], p[1], p[2]}; }

bool pathPending(const dtCrowdAgent& ag) {
    return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Distance along the steering corners when they reach the end of the path, else infinity.
// Detour drops corners closer than 1 cm, so a walking agent with none left is at the end.
float cornerDistanceToEnd(const dtCrowdAgent& ag) {
    if (ag.ncorners == 0) return ag.state == DT_CROWDAGENT_STATE_WALKING ? 0.0f : std::numeric_limits<float>::infinity();
    if (!(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END))
        return std::numeric_limits<float>::infinity();
    float d = 0.0f;
    const float* prev = ag.npos;
    for (int i = 0; i < ag.ncorners; ++i) {
        d += dtVdist(prev, &ag.cornerVerts[i * 3]);
        prev = &ag.cornerVerts[i * 3];
    }
    return d;
}

}  // namespace

struct NavCrowd::Impl {
    struct Slot {
        bool used = false;
        std::uint16_t generation = 0;
        AgentParams params;
        int filter = 0;
        glm::vec3 destination{0.0f};
        dtPolyRef destinationRef = 0;
        glm::vec3 planned{0.0f};  // the destination last handed to Detour's planner
        bool retarget = false;    // destination moved while the path was planned
        bool hasPath = false;
        float yaw = 0.0f;
    };

    const NavMesh& mesh;
    NavCrowdSettings settings;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    std::vector<Slot> slots;
    std::array<std::uint32_t, DT_CROWD_MAX_QUERY_FILTER_TYPE> filterMasks{};
    std::array<int, DT_CROWD_MAX_QUERY_FILTER_TYPE> filterUsers{};

    Impl(const NavMesh& m, NavCrowdSettings s) : mesh(m), settings(s) {}

    int index(AgentId id) const {
        const int i = static_cast<int>(id & 0xFFFFu) - 1;
        if (i < 0 || i >= static_cast<int>(slots.size())) return -1;
        const Slot& s = slots[static_cast<std::size_t>(i)];
        return s.used && s.generation == (id >> 16) ? i : -1;
    }

    int acquireFilter(std::uint32_t mask) {
        mask &= kNavAllAreas;
        int freeSlot = -1;
        for (int f = 0; f < DT_CROWD_MAX_QUERY_FILTER_TYPE; ++f) {
            if (filterUsers[f] > 0 && filterMasks[f] == mask) {
                ++filterUsers[f];
                return f;
            }
            if (filterUsers[f] == 0 && freeSlot < 0) freeSlot = f;
        }
        if (freeSlot < 0) return -1;
        filterMasks[freeSlot] = mask;
        filterUsers[freeSlot] = 1;
        setAreaFilter(*crowd->getEditableFilter(freeSlot), mask);
        return freeSlot;
    }
    void releaseFilter(int f) { --filterUsers[f]; }

    dtCrowdAgentParams detourParams(const AgentParams& p, int filter) const {
        dtCrowdAgentParams d{};
        d.radius = std::max(p.radius, 0.0f);
        d.height = std::max(p.height, 0.01f);
        d.maxAcceleration = std::max(p.acceleration, 0.0f);
        d.maxSpeed = std::max(p.speed, 0.0f);
        d.collisionQueryRange = std::max(d.radius, 0.1f) * kCollisionRangeRadii;
        d.pathOptimizationRange = std::max(d.radius, 0.1f) * kPathOptimizationRadii;
        d.separationWeight = kSeparationWeight;
        d.updateFlags = kUpdateFlags;
        d.obstacleAvoidanceType = 0;
        d.queryFilterType = static_cast<unsigned char>(filter);
        return d;
    }

    // The snapped point and polygon on the filter's areas, or ref 0.
    dtPolyRef snap(glm::vec3 p, int filter, float* out) const {
        const float pt[3] = {p.x, p.y, p.z};
        return mesh.impl().nearest(pt, settings.destinationSnapDistance, *crowd->getFilter(filter), out);
    }

    void halt(int i) {
        dtCrowdAgent* ag = crowd->getEditableAgent(i);
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
        ag->desiredSpeed = 0.0f;
        crowd->resetMoveTarget(i);
        slots[static_cast<std::size_t>(i)].hasPath = false;
        slots[static_cast<std::size_t>(i)].retarget = false;
    }

    // A full plan to the slot's destination.
    bool plan(int i) {
        Slot& s = slots[static_cast<std::size_t>(i)];
        const float dest[3] = {s.destination.x, s.destination.y, s.destination.z};
        s.planned = s.destination;
        s.retarget = false;
        return crowd->requestMoveTarget(i, s.destinationRef, dest);
    }

    // Moves the end of a valid path to the slot's destination along the mesh; false when the
    // mesh between the old end and the new one does not allow it (a wall, another floor).
    bool slideTarget(int i) {
        Slot& s = slots[static_cast<std::size_t>(i)];
        dtCrowdAgent* ag = crowd->getEditableAgent(i);
        dtPathCorridor& c = ag->corridor;
        if (c.getPathCount() == 0) return false;
        const float dest[3] = {s.destination.x, s.destination.y, s.destination.z};
        if (!c.moveTargetPosition(dest, mesh.impl().query.get(), crowd->getFilter(s.filter))) return false;
        if (c.getLastPoly() != s.destinationRef || dtVdist2DSqr(c.getTarget(), dest) > kSameDestination * kSameDestination)
            return false;
        // Keep the snapped height; the slide keeps the old end's.
        const std::vector<dtPolyRef> path(c.getPath(), c.getPath() + c.getPathCount());
        c.setCorridor(dest, path.data(), static_cast<int>(path.size()));
        ag->targetRef = s.destinationRef;
        dtVcopy(ag->targetPos, dest);
        s.retarget = false;
        return true;
    }

    // Heads the agent for the slot's (new) destination without restarting what need not be.
    bool retarget(int i) {
        Slot& s = slots[static_cast<std::size_t>(i)];
        const dtCrowdAgent& ag = *crowd->getAgent(i);
        if (glm::distance(s.destination, s.planned) > kReplanDrift) return plan(i);
        if (ag.targetState == DT_CROWDAGENT_TARGET_VALID) return slideTarget(i) || plan(i);
        if (ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING) return plan(i);  // nothing under way yet
        // A plan is queued or running: let it finish, then slide its end.
        s.retarget = true;
        return true;
    }

    float pathLength(int i) const {
        const dtCrowdAgent& ag = *crowd->getAgent(i);
        const float byCorners = cornerDistanceToEnd(ag);
        if (std::isfinite(byCorners)) return byCorners;
        const dtPathCorridor& c = ag.corridor;
        if (c.getPathCount() == 0) return dtVdist(ag.npos, c.getTarget());
        std::vector<float> corners(kMaxPathCorners * 3);
        int n = 0;
        mesh.impl().query->findStraightPath(ag.npos, c.getTarget(), c.getPath(), c.getPathCount(), corners.data(),
                                            nullptr, nullptr, &n, kMaxPathCorners);
        float d = 0.0f;
        const float* prev = ag.npos;
        for (int k = 0; k < n; ++k) {
            d += dtVdist(prev, &corners[static_cast<std::size_t>(k) * 3]);
            prev = &corners[static_cast<std::size_t>(k) * 3];
        }
        return d;
    }
};

NavCrowd::NavCrowd(const NavMesh& mesh, NavCrowdSettings settings)
    : impl_(std::make_unique<Impl>(mesh, settings)) {
    const int maxAgents = std::clamp(settings.maxAgents, 1, 0xFFFE);
    impl_->crowd.reset(dtAllocCrowd());
    if (!impl_->crowd || !impl_->crowd->init(maxAgents, settings.maxAgentRadius, mesh.impl().mesh.get()))
        throw std::runtime_error("navigation crowd: could not allocate room for " + std::to_string(maxAgents) +
                                 " agents");
    impl_->slots.resize(static_cast<std::size_t>(maxAgents));
    dtObstacleAvoidanceParams avoid = *impl_->crowd->getObstacleAvoidanceParams(0);
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 1;
    impl_->crowd->setObstacleAvoidanceParams(0, &avoid);
}

NavCrowd::~NavCrowd() = default;

AgentId NavCrowd::addAgent(glm::vec3 position, const AgentParams& params) {
    Impl& m = *impl_;
    const int filter = m.acquireFilter(params.areaMask);
    if (filter < 0) return kNoAgent;
    float snapped[3];
    if (m.snap(position, filter, snapped) == 0) {
        m.releaseFilter(filter);
        return kNoAgent;
    }
    const dtCrowdAgentParams dp = m.detourParams(params, filter);
    const int i = m.crowd->addAgent(snapped, &dp);
    if (i < 0) {
        m.releaseFilter(filter);
        return kNoAgent;
    }
    Impl::Slot& s = m.slots[static_cast<std::size_t>(i)];
    s.used = true;
    s.generation = static_cast<std::uint16_t>(s.generation == 0xFFFF ? 1 : s.generation + 1);
    s.params = params;
    s.filter = filter;
    s.destination = toVec(snapped);
    s.destinationRef = 0;
    s.planned = s.destination;
    s.retarget = false;
    s.hasPath = false;
    s.yaw = 0.0f;
    return (AgentId(s.generation) << 16) | AgentId(i + 1);
}

void NavCrowd::removeAgent(AgentId id) {
    const int i = impl_->index(id);
    if (i < 0) return;
    impl_->crowd->removeAgent(i);
    Impl::Slot& s = impl_->slots[static_cast<std::size_t>(i)];
    impl_->releaseFilter(s.filter);
    s.used = false;
}

bool NavCrowd::contains(AgentId id) const { return impl_->index(id) >= 0; }

int NavCrowd::agentCount() const {
    return static_cast<int>(std::count_if(impl_->slots.begin(), impl_->slots.end(), [](auto& s) { return s.used; }));
}

bool NavCrowd::setParams(AgentId id, const AgentParams& params) {
    Impl& m = *impl_;
    const int i = m.index(id);
    if (i < 0) return false;
    Impl::Slot& s = m.slots[static_cast<std::size_t>(i)];
    const int filter = m.acquireFilter(params.areaMask);
    if (filter < 0) return false;
    m.releaseFilter(s.filter);
    s.filter = filter;
    s.params = params;
    const dtCrowdAgentParams dp = m.detourParams(params, filter);
    m.crowd->updateAgentParameters(i, &dp);
    return true;
}

AgentParams NavCrowd::params(AgentId id) const {
    const int i = impl_->index(id);
    return i < 0 ? AgentParams{} : impl_->slots[static_cast<std::size_t>(i)].params;
}

bool NavCrowd::setDestination(AgentId id, glm::vec3 target) {
    Impl& m = *impl_;
    const int i = m.index(id);
    if (i < 0) return false;
    Impl::Slot& s = m.slots[static_cast<std::size_t>(i)];
    float snapped[3];
    const dtPolyRef ref = m.snap(target, s.filter, snapped);
    if (ref == 0) return false;
    const glm::vec3 dest = toVec(snapped);
    const glm::vec3 previous = s.destination;
    const dtCrowdAgent& ag = *m.crowd->getAgent(i);
    const bool underWay = s.hasPath && ag.targetState != DT_CROWDAGENT_TARGET_NONE &&
                          ag.targetState != DT_CROWDAGENT_TARGET_FAILED;
    if (underWay && ref == s.destinationRef && glm::distance(dest, previous) <= kSameDestination) return true;
    s.destination = dest;
    s.destinationRef = ref;
    const bool ok = underWay && glm::distance(dest, previous) <= kRetargetJump ? m.retarget(i) : m.plan(i);
    s.hasPath = ok;
    return ok;
}

glm::vec3 NavCrowd::destination(AgentId id) const {
    const int i = impl_->index(id);
    return i < 0 ? glm::vec3(0.0f) : impl_->slots[static_cast<std::size_t>(i)].destination;
}

bool NavCrowd::hasPath(AgentId id) const {
    const int i = impl_->index(id);
    return i >= 0 && impl_->slots[static_cast<std::size_t>(i)].hasPath;
}

float NavCrowd::remainingDistance(AgentId id) const {
    const int i = impl_->index(id);
    if (i < 0 || !impl_->slots[static_cast<std::size_t>(i)].hasPath) return 0.0f;
    if (pathPending(*impl_->crowd->getAgent(i))) return std::numeric_limits<float>::infinity();
    return impl_->pathLength(i);
}

glm::vec3 NavCrowd::position(AgentId id) const {
    const int i = impl_->index(id);
    return i < 0 ? glm::vec3(0.0f) : toVec(impl_->crowd->getAgent(i)->npos);
}

glm::vec3 NavCrowd::velocity(AgentId id) const {
    const int i = impl_->index(id);
    return i < 0 ? glm::vec3(0.0f) : toVec(impl_->crowd->getAgent(i)->vel);
}

float NavCrowd::speed(AgentId id) const { return glm::length(velocity(id)); }

float NavCrowd::yawDegrees(AgentId id) const {
    const int i = impl_->index(id);
    return i < 0 ? 0.0f : impl_->slots[static_cast<std::size_t>(i)].yaw;
}

void NavCrowd::setYawDegrees(AgentId id, float yaw) {
    const int i = impl_->index(id);
    if (i >= 0 && std::isfinite(yaw)) impl_->slots[static_cast<std::size_t>(i)].yaw = wrapDegrees(yaw);
}

bool NavCrowd::warp(AgentId id, glm::vec3 position) {
    Impl& m = *impl_;
    const int i = m.index(id);
    if (i < 0) return false;
    Impl::Slot& s = m.slots[static_cast<std::size_t>(i)];
    float snapped[3];
    const dtPolyRef ref = m.snap(position, s.filter, snapped);
    if (ref == 0) return false;
    // What dtCrowd::addAgent does for a fresh agent, keeping its slot and handle.
    dtCrowdAgent* ag = m.crowd->getEditableAgent(i);
    ag->corridor.reset(ref, snapped);
    ag->boundary.reset();
    ag->partial = false;
    ag->topologyOptTime = 0.0f;
    ag->targetReplanTime = 0.0f;
    ag->nneis = 0;
    ag->ncorners = 0;
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->disp, 0, 0, 0);
    dtVcopy(ag->npos, snapped);
    ag->desiredSpeed = 0.0f;
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    m.crowd->resetMoveTarget(i);
    if (s.hasPath) s.hasPath = m.plan(i);
    return true;
}

void NavCrowd::stop(AgentId id) {
    const int i = impl_->index(id);
    if (i >= 0) impl_->halt(i);
}

void NavCrowd::update(float dt) {
    // Detour pushes overlapping agents apart whatever dt is: a paused game must not move them.
    if (!(dt > 0.0f)) return;
    Impl& m = *impl_;
    dtCrowd& crowd = *m.crowd;
    const int n = static_cast<int>(m.slots.size());

    // Brake so the agent can halt at its stopping distance: v <= sqrt(2 a d), with d counted
    // after this frame's step so the brake is never a frame late.
    for (int i = 0; i < n; ++i) {
        const Impl::Slot& s = m.slots[static_cast<std::size_t>(i)];
        if (!s.used) continue;
        const dtCrowdAgent& ag = *crowd.getAgent(i);
        float maxSpeed = std::max(s.params.speed, 0.0f);
        if (s.hasPath && ag.targetState == DT_CROWDAGENT_TARGET_VALID && s.params.acceleration > 0.0f) {
            const float left = cornerDistanceToEnd(ag) - std::max(s.params.stoppingDistance, kArriveEpsilon) -
                               dtVlen(ag.vel) * dt;
            if (std::isfinite(left))
                // A creep of one frame's braking keeps it from stalling just short of the mark.
                maxSpeed = std::min(maxSpeed, std::max(std::sqrt(2.0f * s.params.acceleration * std::max(left, 0.0f)),
                                                       s.params.acceleration * dt));
        }
        if (ag.params.maxSpeed != maxSpeed) {
            dtCrowdAgentParams dp = ag.params;
            dp.maxSpeed = maxSpeed;
            crowd.updateAgentParameters(i, &dp);
        }
    }

    crowd.update(dt, nullptr);

    for (int i = 0; i < n; ++i) {
        Impl::Slot& s = m.slots[static_cast<std::size_t>(i)];
        if (!s.used) continue;
        const dtCrowdAgent& ag = *crowd.getAgent(i);
        if (s.hasPath) {
            if (ag.targetState == DT_CROWDAGENT_TARGET_FAILED || ag.targetState == DT_CROWDAGENT_TARGET_NONE) {
                s.hasPath = false;
            } else if (s.retarget && ag.targetState == DT_CROWDAGENT_TARGET_VALID) {
                // The plan arrived for where the destination was; move its end to where it is.
                // Arrival is judged on the next update, from corners that reach the new end.
                s.hasPath = m.slideTarget(i) || m.plan(i);
            } else if (ag.targetState == DT_CROWDAGENT_TARGET_VALID &&
                       cornerDistanceToEnd(ag) <= std::max(s.params.stoppingDistance, kArriveEpsilon)) {
                m.halt(i);
            }
        }
        const float vx = ag.vel[0], vz = ag.vel[2];
        if (vx * vx + vz * vz > kTurnMinSpeed * kTurnMinSpeed) {
            const float want = glm::degrees(std::atan2(vx, vz));
            const float step = std::max(s.params.angularSpeed, 0.0f) * dt;
            const float delta = wrapDegrees(want - s.yaw);
            s.yaw = wrapDegrees(s.yaw + std::clamp(delta, -step, step));
        }
    }
}

}  // namespace engine
