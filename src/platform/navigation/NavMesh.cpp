/*
 * Answers nearest-point and path queries over a single Detour tile, and turns that tile into bytes
 * and back. A mesh comes either from geometry, through buildNavMeshTile, or from saved bytes that
 * deserialize checks first; both ways end in makeNavMeshImpl, which hands the tile to a dtNavMesh
 * and binds a query object to it. Queries turn the area mask into a filter and snap their points
 * with Impl::nearest; findPath then searches between the snapped points. That search keeps its
 * nodes in the one shared dtNavMeshQuery, so findPath calls on the same mesh must not overlap,
 * although the method is const.
 */
#include "platform/navigation/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/navigation/NavMeshImpl.h"

namespace engine {
namespace {

// Impl::nearest returns std::uint32_t, so a Detour built with 64-bit references would have them
// cut short there.
static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t), "NavMesh::Impl passes polygon refs as 32 bits");

// The byte layout is magic at 0, version at 4, tile size at 8, checksum at 12 and tile data from
// 16. serialize and deserialize must agree on it, so a change to either needs the other and a new
// version number.
constexpr char kMagic[4] = {'P', 'R', 'N', 'M'};
constexpr std::uint32_t kFormatVersion = 1;
constexpr std::size_t kHeaderSize = 16;  // magic, version, tile size, checksum
// A search that uses up these nodes before it reaches the end comes back as partial, which
// findPath reports as an empty path.
constexpr int kMaxQueryNodes = 2048;
constexpr int kMaxPathPolys = 512;

// Unsigned arithmetic wraps the product modulo 2^32, which the hash relies on. An empty range
// returns the start value.
std::uint32_t fnv1a(const std::uint8_t* data, std::size_t size) {
    std::uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
    return h;
}

// Writes the lowest byte first whatever the host order: 528 (0x210) becomes 10 02 00 00 in hex.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Needs four readable bytes at p. Each byte is widened before its shift, so a top byte of 128 or
// more does not run into the sign bit of an int.
std::uint32_t getU32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// The size Detour's addTile will walk for this header; it trusts the counts, so check them first.
std::size_t expectedTileSize(const dtMeshHeader& h) {
    // Rounds up to a multiple of 4, as Detour pads each section of a tile: 13 becomes 16, 12 stays
    // 12.
    auto a4 = [](std::size_t n) { return (n + 3) & ~std::size_t(3); };
    return a4(sizeof(dtMeshHeader)) + a4(sizeof(float) * 3 * std::size_t(h.vertCount)) +
           a4(sizeof(dtPoly) * std::size_t(h.polyCount)) + a4(sizeof(dtLink) * std::size_t(h.maxLinkCount)) +
           a4(sizeof(dtPolyDetail) * std::size_t(h.detailMeshCount)) +
           a4(sizeof(float) * 3 * std::size_t(h.detailVertCount)) + a4(4 * std::size_t(h.detailTriCount)) +
           a4(sizeof(dtBVNode) * std::size_t(h.bvNodeCount)) +
           a4(sizeof(dtOffMeshConnection) * std::size_t(h.offMeshConCount));
}

// Keeps the polygon nearest to a point by true 3D distance, not by Detour's box test.
class NearestByDistance : public dtPolyQuery {
public:
    // Keeps a reference and a pointer, so query and point must outlive the collector. bestSq_
    // starts at the squared limit and so serves as the range check until a first polygon is found.
    NearestByDistance(const dtNavMeshQuery& query, const float* point, float maxDistance)
        : query_(query), point_(point), bestSq_(maxDistance * maxDistance) {}

    // Detour may deliver the polygons of one search in several batches, so the best result has to
    // carry over from call to call.
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            bool over = false;
            if (dtStatusFailed(query_.closestPointOnPoly(refs[i], point_, closest, &over))) continue;
            const float d = dtVdistSqr(closest, point_);
            // The second test lets the first hit lie exactly on the limit: with maxDistance 2, a
            // squared distance of 4 is accepted while best_ is 0. After that only a strictly
            // closer polygon replaces it, so the first of two equal ones stays.
            if (d < bestSq_ || (best_ == 0 && d <= bestSq_)) {
                bestSq_ = d;
                best_ = refs[i];
                dtVcopy(position_, closest);
            }
        }
    }
    dtPolyRef best() const { return best_; }
    const float* position() const { return position_; }

private:
    const dtNavMeshQuery& query_;
    const float* point_;
    float bestSq_;
    dtPolyRef best_ = 0;
    float position_[3] = {0, 0, 0};
};

}  // namespace

// Detour allocates these objects with its own allocator, so they must go back through its free
// functions and not through delete.
void DetourMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
void DetourQueryDeleter::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }

void setAreaFilter(dtQueryFilter& filter, std::uint32_t areaMask) {
    // A polygon passes when its flags share a bit with the mask: mask 5 admits areas 0 and 2. Bits
    // above 15 are dropped, and a mask of 0 matches nothing.
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & kNavAllAreas));
    filter.setExcludeFlags(0);
}

std::uint32_t NavMesh::Impl::nearest(const float* point, float maxDistance, const dtQueryFilter& filter,
                                     float* out) const {
    // The negated comparison also catches NaN, for which every ordered comparison is false.
    if (!(maxDistance >= 0.0f) || !std::isfinite(maxDistance)) return 0;
    // The box encloses the sphere of radius maxDistance but reaches farther at its corners. With
    // maxDistance 2, a point offset by (1.9, 0, 1.9) lies in the box yet about 2.69 away, and the
    // collector drops it.
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    NearestByDistance collect(*query, point, maxDistance);
    if (dtStatusFailed(query->queryPolygons(point, extents, &filter, &collect)) || collect.best() == 0) return 0;
    // out is written only on success; callers must test the returned reference before reading it.
    dtVcopy(out, collect.position());
    return collect.best();
}

std::unique_ptr<NavMesh::Impl> makeNavMeshImpl(unsigned char* data, int size, std::string& error) {
    auto impl = std::make_unique<NavMesh::Impl>();
    impl->mesh.reset(dtAllocNavMesh());
    if (!impl->mesh) {
        dtFree(data);
        error = "navmesh: out of memory allocating the mesh";
        return nullptr;
    }
    // With DT_TILE_FREE_DATA the mesh owns data from here on, even when init fails.
    const dtStatus status = impl->mesh->init(data, size, DT_TILE_FREE_DATA);
    if (dtStatusFailed(status)) {
        // A tile at (0, 0, 0) means the mesh has taken the data and will free it. Without one, the
        // buffer still has to be freed here.
        if (!impl->mesh->getTileAt(0, 0, 0)) dtFree(data);
        error = "navmesh: Detour rejected the tile data (status " + std::to_string(status) + ")";
        return nullptr;
    }
    // The query keeps a pointer to the mesh. Impl declares query after mesh, so it is destroyed
    // first.
    impl->query.reset(dtAllocNavMeshQuery());
    if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh.get(), kMaxQueryNodes))) {
        error = "navmesh: could not set up the query object";
        return nullptr;
    }
    return impl;
}

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here, where Impl is a complete type, because the unique_ptr needs that to delete it.
NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::build(const NavMeshInput& input, std::string& error) {
    unsigned char* data = nullptr;
    int size = 0;
    if (!buildNavMeshTile(input, &data, &size, error)) return nullptr;
    // Ownership of data passes on with this call, so a null result leaves nothing to free here.
    auto impl = makeNavMeshImpl(data, size, error);
    if (!impl) return nullptr;
    return std::unique_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

std::vector<std::uint8_t> NavMesh::serialize() const {
    const dtNavMesh& mesh = *impl_->mesh;
    // A mesh initialised straight from tile data has room for one tile, so slot 0 is the whole
    // mesh.
    const dtMeshTile* tile = mesh.getTile(0);
    std::vector<std::uint8_t> out;
    out.reserve(kHeaderSize + static_cast<std::size_t>(tile->dataSize));
    out.insert(out.end(), kMagic, kMagic + 4);
    putU32(out, kFormatVersion);
    putU32(out, static_cast<std::uint32_t>(tile->dataSize));
    putU32(out, fnv1a(tile->data, static_cast<std::size_t>(tile->dataSize)));
    // Detour rebuilds the link area when it adds a tile, so the bytes in use load as they are.
    out.insert(out.end(), tile->data, tile->data + tile->dataSize);
    return out;
}

std::unique_ptr<NavMesh> NavMesh::deserialize(std::span<const std::uint8_t> bytes, std::string& error) {
    // The size test comes first: it makes the header reads and the subtractions of kHeaderSize
    // below valid.
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, 4) != 0) {
        error = "navmesh data: not a navigation mesh (expected it to start with \"PRNM\", got " +
                std::to_string(bytes.size()) + " bytes)";
        return nullptr;
    }
    const std::uint32_t version = getU32(bytes.data() + 4);
    if (version != kFormatVersion) {
        error = "navmesh data: format version " + std::to_string(version) + ", expected " +
                std::to_string(kFormatVersion) + " (bake the mesh again)";
        return nullptr;
    }
    const std::uint32_t tileSize = getU32(bytes.data() + 8);
    // The sizes must match exactly, so extra bytes at the end are refused as well: a file of 1000
    // bytes must state 984. The second test guarantees a full dtMeshHeader for the copy further
    // down.
    if (tileSize != bytes.size() - kHeaderSize || tileSize < sizeof(dtMeshHeader)) {
        error = "navmesh data: header says " + std::to_string(tileSize) + " tile bytes, but " +
                std::to_string(bytes.size() - kHeaderSize) + " follow (truncated file?)";
        return nullptr;
    }
    const std::uint8_t* tileBytes = bytes.data() + kHeaderSize;
    if (fnv1a(tileBytes, tileSize) != getU32(bytes.data() + 12)) {
        error = "navmesh data: checksum mismatch, the " + std::to_string(tileSize) + " tile bytes are damaged";
        return nullptr;
    }
    // The mesh keeps the tile and releases it with dtFree, so it needs its own dtAlloc copy and
    // not the caller's bytes.
    auto* data = static_cast<unsigned char*>(dtAlloc(tileSize, DT_ALLOC_PERM));
    if (!data) {
        error = "navmesh data: out of memory for " + std::to_string(tileSize) + " bytes";
        return nullptr;
    }
    std::memcpy(data, tileBytes, tileSize);
    dtMeshHeader header;
    std::memcpy(&header, data, sizeof header);
    // Has to pass before Detour sees the tile, because addTile derives its section pointers from
    // these counts.
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION ||
        expectedTileSize(header) != tileSize) {
        dtFree(data);
        error = "navmesh data: the tile header does not match its " + std::to_string(tileSize) +
                " bytes (Detour version " + std::to_string(header.version) + ", expected " +
                std::to_string(DT_NAVMESH_VERSION) + ")";
        return nullptr;
    }
    auto impl = makeNavMeshImpl(data, static_cast<int>(tileSize), error);
    if (!impl) return nullptr;
    return std::unique_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

NavSample NavMesh::samplePosition(glm::vec3 point, float maxDistance, std::uint32_t areaMask) const {
    dtQueryFilter filter;
    setAreaFilter(filter, areaMask);
    const float p[3] = {point.x, point.y, point.z};
    float out[3];
    if (impl_->nearest(p, maxDistance, filter, out) == 0) return {false, point};
    return {true, glm::vec3(out[0], out[1], out[2])};
}

std::vector<glm::vec3> NavMesh::findPath(glm::vec3 start, glm::vec3 end, std::uint32_t areaMask,
                                         float snapDistance) const {
    dtQueryFilter filter;
    setAreaFilter(filter, areaMask);
    const float sp[3] = {start.x, start.y, start.z}, ep[3] = {end.x, end.y, end.z};
    float sn[3], en[3];
    // Both ends snap under the same mask, so a point over an excluded area moves to an allowed
    // polygon within snapDistance or fails.
    const dtPolyRef sref = impl_->nearest(sp, snapDistance, filter, sn);
    const dtPolyRef eref = impl_->nearest(ep, snapDistance, filter, en);
    if (sref == 0 || eref == 0) return {};

    // This is a corridor of adjoining polygons, not yet a route of points; findStraightPath below
    // pulls it tight into corners.
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    const dtStatus status = impl_->query->findPath(sref, eref, sn, en, &filter, polys, &npolys, kMaxPathPolys);
    // A partial path ends somewhere else: for the caller that is no path to end.
    if (dtStatusFailed(status) || dtStatusDetail(status, DT_PARTIAL_RESULT) || npolys == 0) return {};

    float corners[kMaxPathPolys * 3];
    int ncorners = 0;
    if (dtStatusFailed(impl_->query->findStraightPath(sn, en, polys, npolys, corners, nullptr, nullptr, &ncorners,
                                                      kMaxPathPolys)))
        return {};
    std::vector<glm::vec3> result;
    result.reserve(static_cast<std::size_t>(ncorners));
    for (int i = 0; i < ncorners; ++i) result.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    return result;
}

namespace {
// The sizes come from the tile's own header, so a deserialized mesh reports the same values as the
// one that was built.
const dtMeshHeader& tileHeader(const dtNavMesh& mesh) { return *mesh.getTile(0)->header; }
}  // namespace

float NavMesh::agentRadius() const { return tileHeader(*impl_->mesh).walkableRadius; }
float NavMesh::agentHeight() const { return tileHeader(*impl_->mesh).walkableHeight; }
float NavMesh::maxClimb() const { return tileHeader(*impl_->mesh).walkableClimb; }
int NavMesh::polygonCount() const { return tileHeader(*impl_->mesh).polyCount; }

}  // namespace engine
