#pragma once
// Internal to the navigation folder: shared by NavMesh, its builder and NavCrowd.
// Only forward declarations of Detour types here, so no Detour header leaks.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/navigation/NavMesh.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

struct DetourMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
struct DetourQueryDeleter {
    void operator()(dtNavMeshQuery* query) const;
};

struct NavMesh::Impl {
    std::unique_ptr<dtNavMesh, DetourMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, DetourQueryDeleter> query;

    // Nearest mesh point by true 3D distance within maxDistance. Returns the polygon (0 if none)
    // and writes the point to out.
    std::uint32_t nearest(const float* point, float maxDistance, const dtQueryFilter& filter,
                          float* out) const;
};

// Polygons carry flag 1 << area, so an area mask is the filter's include flags.
void setAreaFilter(dtQueryFilter& filter, std::uint32_t areaMask);

// Runs Recast over the input and returns one Detour tile allocated with dtAlloc.
bool buildNavMeshTile(const NavMeshInput& input, unsigned char** data, int* size, std::string& error);

// Wraps tile data (dtAlloc'd; owned from here on, freed on failure too) in a mesh and a query.
std::unique_ptr<NavMesh::Impl> makeNavMeshImpl(unsigned char* data, int size, std::string& error);

}  // namespace engine
