#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/navigation/NavMeshInput.h"

namespace engine {

// A navigation mesh (one Detour tile) with its queries. Built from geometry at load, or restored
// from bytes baked at build time when building at load is too slow.
class NavMesh {
public:
    // Builds the mesh. On failure returns null and error says which step failed and why.
    static std::unique_ptr<NavMesh> build(const NavMeshInput& input, std::string& error);

    // The mesh as bytes for an asset file. Little-endian, as both our targets are.
    std::vector<std::uint8_t> serialize() const;
    // Restores a mesh written by serialize(). On bad bytes returns null and error says what was wrong.
    static std::unique_ptr<NavMesh> deserialize(std::span<const std::uint8_t> bytes, std::string& error);

    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The mesh point nearest to point, measured as a true 3D distance, no farther than maxDistance,
    // on the areas in areaMask (bit i = area i). When none is found, found is false and position
    // is point unchanged.
    NavSample samplePosition(glm::vec3 point, float maxDistance, std::uint32_t areaMask) const;

    // Corners of the shortest path from start to end over the areas in areaMask, start and end
    // included (each snapped to the mesh within snapDistance). Empty when either end is off the
    // mesh or end cannot be reached.
    std::vector<glm::vec3> findPath(glm::vec3 start, glm::vec3 end, std::uint32_t areaMask,
                                    float snapDistance = 2.0f) const;

    // Settings the mesh was built with (agent sizes are kept in the serialized bytes too).
    float agentRadius() const;
    float agentHeight() const;
    float maxClimb() const;
    int polygonCount() const;

    // Opaque outside this folder; NavCrowd reaches the Detour mesh through it.
    struct Impl;
    const Impl& impl() const { return *impl_; }

private:
    explicit NavMesh(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
