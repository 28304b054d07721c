// The Recast pipeline: triangle soup and obstacle boxes in, one Detour tile out.
#include <Recast.h>
#include <DetourNavMeshBuilder.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/navigation/NavMeshImpl.h"

namespace engine {
namespace {

static_assert(sizeof(glm::vec3) == 3 * sizeof(float), "Recast reads vertices as packed floats");

// One deleter for each Recast type, as each has its own free function. They let buildNavMeshTile
// return early at any step without cleaning up by hand.
struct HeightfieldDeleter { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct CompactDeleter { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct ContourDeleter { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct PolyMeshDeleter { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct DetailDeleter { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };

// A grid this large would take seconds and hundreds of MB: it is a content error, not a level.
constexpr long long kMaxCells = 4096LL * 4096LL;

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Reports the first problem found. The order matters: later checks, and buildNavMeshTile itself,
// index and divide on the strength of earlier ones.
bool validate(const NavMeshInput& in, std::string& error) {
    const NavBuildSettings& s = in.settings;
    // Written as a negated comparison so that NaN fails too; a plain cellSize <= 0 would let it
    // through.
    if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f)) {
        error = "navmesh build: cell size and cell height must be > 0 (got " + std::to_string(s.cellSize) +
                ", " + std::to_string(s.cellHeight) + ")";
        return false;
    }
    if (!(s.agentRadius >= 0.0f) || !(s.agentHeight > 0.0f) || !(s.maxClimb >= 0.0f)) {
        error = "navmesh build: agent radius and max climb must be >= 0 and agent height > 0";
        return false;
    }
    if (!(s.maxSlope >= 0.0f && s.maxSlope < 90.0f)) {
        error = "navmesh build: max slope must be in [0, 90) degrees, got " + std::to_string(s.maxSlope);
        return false;
    }
    if (in.indices.empty() || in.vertices.empty()) {
        error = "navmesh build: no triangles in the input (" + std::to_string(in.vertices.size()) +
                " vertices, " + std::to_string(in.indices.size()) + " indices); expected at least one walkable triangle";
        return false;
    }
    // Must hold before the division below, which would otherwise silently drop the leftover
    // indices.
    if (in.indices.size() % 3 != 0) {
        error = "navmesh build: " + std::to_string(in.indices.size()) + " indices is not a multiple of 3";
        return false;
    }
    const std::size_t triangles = in.indices.size() / 3;
    if (!in.areas.empty() && in.areas.size() != triangles) {
        error = "navmesh build: " + std::to_string(in.areas.size()) + " areas for " + std::to_string(triangles) +
                " triangles; expected one per triangle or none";
        return false;
    }
    // Recast does not check indices, so one out of range would read outside the vertex array. The
    // message names the triangle: position 7 in the list belongs to triangle 2.
    for (std::size_t i = 0; i < in.indices.size(); ++i) {
        const int v = in.indices[i];
        if (v < 0 || static_cast<std::size_t>(v) >= in.vertices.size()) {
            error = "navmesh build: triangle " + std::to_string(i / 3) + " uses vertex " + std::to_string(v) +
                    ", expected 0.." + std::to_string(in.vertices.size() - 1);
            return false;
        }
    }
    for (std::size_t t = 0; t < in.areas.size(); ++t) {
        // The area later becomes a bit in a 16-bit polygon flag. Area 15 gives 0x8000, while 16
        // would shift out of the field and leave a polygon no mask can select.
        if (in.areas[t] >= kNavAreaCount) {
            error = "navmesh build: triangle " + std::to_string(t) + " has area " + std::to_string(in.areas[t]) +
                    ", expected 0.." + std::to_string(kNavAreaCount - 1);
            return false;
        }
    }
    // Vertices that no triangle uses are checked too, since they also count towards the bounds of
    // the grid.
    for (std::size_t i = 0; i < in.vertices.size(); ++i) {
        if (!finite(in.vertices[i])) {
            error = "navmesh build: vertex " + std::to_string(i) + " is not a finite number";
            return false;
        }
    }
    for (std::size_t i = 0; i < in.obstacles.size(); ++i) {
        const NavObstacleBox& b = in.obstacles[i];
        if (!finite(b.centre) || !std::isfinite(b.yawDegrees) || !(b.halfExtents.x > 0.0f) ||
            !(b.halfExtents.y > 0.0f) || !(b.halfExtents.z > 0.0f)) {
            error = "navmesh build: obstacle box " + std::to_string(i) +
                    " needs a finite centre and yaw and half extents > 0";
            return false;
        }
    }
    return true;
}

// The box's four corners on the ground plane, turned by its yaw (counter-clockwise from above).
std::array<glm::vec3, 4> footprint(const NavObstacleBox& b) {
    const float yaw = glm::radians(b.yawDegrees);
    // Yaw about +Y maps local +X to (cos, 0, -sin) and local +Z to (sin, 0, cos).
    const glm::vec3 ax{std::cos(yaw), 0.0f, -std::sin(yaw)};
    const glm::vec3 az{std::sin(yaw), 0.0f, std::cos(yaw)};
    // With yaw 90 and half extents 2 in x and 1 in z, x becomes (0, 0, -2) and z becomes (1, 0,
    // 0), so the box is now long in world z.
    const glm::vec3 x = ax * b.halfExtents.x, z = az * b.halfExtents.z;
    // Neighbours in this order share an edge, which both the polygon carve and the side faces in
    // appendBoxTriangles depend on. All four keep the centre's y; callers set the height
    // themselves.
    return {b.centre - x - z, b.centre - x + z, b.centre + x + z, b.centre + x - z};
}

// The box's solid geometry, rasterized as non-walkable so hanging boxes limit clearance.
void appendBoxTriangles(const NavObstacleBox& b, std::vector<float>& verts, std::vector<int>& tris) {
    const auto f = footprint(b);
    // Face indices are local to the box, so they are shifted past the vertices already there: for
    // the second box base is 8, and face {0, 1, 2} becomes 8, 9, 10.
    const int base = static_cast<int>(verts.size() / 3);
    for (float dy : {-b.halfExtents.y, b.halfExtents.y})
        for (const glm::vec3& c : f) verts.insert(verts.end(), {c.x, b.centre.y + dy, c.z});
    // Corners 0..3 at the bottom, 4..7 at the top; winding does not matter for null-area triangles.
    static constexpr int kFaces[12][3] = {{0, 1, 2}, {0, 2, 3}, {4, 6, 5}, {4, 7, 6}, {0, 4, 5}, {0, 5, 1},
                                          {1, 5, 6}, {1, 6, 2}, {2, 6, 7}, {2, 7, 3}, {3, 7, 4}, {3, 4, 0}};
    // The table holds two triangles for the bottom, two for the top and two for each side.
    for (const auto& face : kFaces)
        for (int k : face) tris.push_back(base + k);
}

}  // namespace

// data and size are set only by dtCreateNavMeshData at the very end, so a failure in an earlier
// step leaves the caller's values alone.
bool buildNavMeshTile(const NavMeshInput& in, unsigned char** data, int* size, std::string& error) {
    if (!validate(in, error)) return false;
    const NavBuildSettings& s = in.settings;
    // false turns off Recast's own log and timers; failures reach the caller through error
    // instead.
    rcContext ctx(false);

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Sizes are converted to whole cells, with height and radius rounded up and climb rounded
    // down, so rounding never makes the agent smaller or a better climber. The defaults give a
    // height of 5 cells, a climb of 2 and a radius of 2, since 0.4 / 0.3 is 1.33.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    // 12 is a world length and the field counts cells: a cell size of 0.5 gives 24.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region limits count cells, so their real area shrinks with the cell size. At 0.3 the minimum
    // of 64 cells covers 5.76 square metres; isolated regions below it are dropped.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour polygons hold at most six vertices, and dtCreateNavMeshData refuses more.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;

    // validate has made sure that there is at least one vertex to point at.
    const float* verts = &in.vertices[0].x;
    const int nv = static_cast<int>(in.vertices.size());
    const int nt = static_cast<int>(in.indices.size() / 3);
    rcCalcBounds(verts, nv, cfg.bmin, cfg.bmax);
    // Room above the highest floor for clearance tests and for the boxes standing on it.
    cfg.bmax[1] += s.agentHeight;
    // Boxes extend the grid only in height. Sideways it stays with the input vertices, and any
    // part of a box beyond that is clipped.
    for (const NavObstacleBox& b : in.obstacles) {
        cfg.bmin[1] = std::min(cfg.bmin[1], b.centre.y - b.halfExtents.y);
        cfg.bmax[1] = std::max(cfg.bmax[1], b.centre.y + b.halfExtents.y);
    }
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // The limit applies to the product, so a grid of 8192 x 2048 still passes, and multiplying as
    // long long keeps it from overflowing int. A side can also round to zero: input 0.1 wide at
    // cell size 0.3 gives no cells.
    if (static_cast<long long>(cfg.width) * cfg.height > kMaxCells || cfg.width <= 0 || cfg.height <= 0) {
        error = "navmesh build: grid of " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                " cells is out of range; expected at most 4096 x 4096 (raise the cell size)";
        return false;
    }

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "navmesh build: could not allocate the heightfield";
        return false;
    }

    // Walkable triangles get Recast area 1 + game area: Recast's area 0 means "not walkable".
    std::vector<unsigned char> areas(nt, RC_NULL_AREA);
    // Only marks triangles whose normal points up within the slope limit; the rest keep
    // RC_NULL_AREA, including those wound downwards.
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, in.indices.data(), nt, areas.data());
    // Replaces Recast's generic walkable value with the shifted area: game area 3 becomes 4. The
    // highest result, 16, fits the 6 bits a span has for its area.
    for (int t = 0; t < nt; ++t)
        if (areas[t] != RC_NULL_AREA) areas[t] = static_cast<unsigned char>(1 + (in.areas.empty() ? 0 : in.areas[t]));
    // Steep triangles are rasterized as well and act as obstacles. The last argument is a merge
    // threshold: where overlapping spans end within that height of each other, the higher area
    // number wins.
    if (!rcRasterizeTriangles(&ctx, verts, nv, in.indices.data(), areas.data(), nt, *hf, cfg.walkableClimb)) {
        error = "navmesh build: rasterizing the walkable triangles failed";
        return false;
    }

    std::vector<float> boxVerts;
    std::vector<int> boxTris;
    for (const NavObstacleBox& b : in.obstacles) appendBoxTriangles(b, boxVerts, boxTris);
    // With no boxes the vectors are empty and there is nothing to rasterize.
    if (!boxTris.empty()) {
        const std::vector<unsigned char> nullAreas(boxTris.size() / 3, RC_NULL_AREA);
        if (!rcRasterizeTriangles(&ctx, boxVerts.data(), static_cast<int>(boxVerts.size() / 3), boxTris.data(),
                                  nullAreas.data(), static_cast<int>(boxTris.size() / 3), *hf, cfg.walkableClimb)) {
            error = "navmesh build: rasterizing the obstacle boxes failed";
            return false;
        }
    }

    // Runs before the other two filters because it adds walkable spans: a blocked span within one
    // climb above a walkable one, such as a kerb, becomes walkable. The next two then remove
    // ledges and places with too little headroom. The top of a low box can turn walkable here too;
    // the carving below takes it out again.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) {
        error = "navmesh build: building the compact heightfield failed";
        return false;
    }
    // The steps from here on read the compact form only, so the voxel memory can go before they
    // allocate their own.
    hf.reset();

    // A closed box is hollow to Recast: the floor inside it would be an island. Carve each box
    // (from a step below it to a step above it) before eroding, so the agent radius keeps clear of it.
    for (const NavObstacleBox& b : in.obstacles) {
        // For a box from 0 to 1 in height and a climb of 0.4, the carved range is -0.4 to 1.4,
        // which includes the floor it stands on. A box whose underside hangs at 3 starts carving
        // at 2.6 and leaves a floor at 0 alone.
        const float low = b.centre.y - b.halfExtents.y - s.maxClimb;
        const float high = b.centre.y + b.halfExtents.y + s.maxClimb;
        if (b.yawDegrees == 0.0f) {
            const float bmin[3] = {b.centre.x - b.halfExtents.x, low, b.centre.z - b.halfExtents.z};
            const float bmax[3] = {b.centre.x + b.halfExtents.x, high, b.centre.z + b.halfExtents.z};
            rcMarkBoxArea(&ctx, bmin, bmax, RC_NULL_AREA, *chf);
        } else {
            // Four corners of three floats. The height range comes from the low and high
            // arguments, so the y stored here does not decide what is carved.
            float poly[12];
            const auto f = footprint(b);
            for (int k = 0; k < 4; ++k) {
                poly[k * 3 + 0] = f[k].x;
                poly[k * 3 + 1] = low;
                poly[k * 3 + 2] = f[k].z;
            }
            rcMarkConvexPolyArea(&ctx, poly, 4, low, high, RC_NULL_AREA, *chf);
        }
    }

    // walkableRadius is in cells, so the margin is the rounded-up radius: 2 cells of 0.3 for an
    // agent of 0.4.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
        error = "navmesh build: eroding by the agent radius failed";
        return false;
    }
    // The regions are grown from the distance field, so it must be built first. The border size is
    // 0 because a single tile has no neighbours to match up with.
    if (!rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "navmesh build: partitioning the walkable area into regions failed";
        return false;
    }
    std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        error = "navmesh build: tracing region contours failed";
        return false;
    }
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pm(rcAllocPolyMesh());
    if (!pm || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pm)) {
        error = "navmesh build: building polygons from the contours failed";
        return false;
    }
    // Filtering, carving and eroding can leave nothing without any step failing.
    // dtCreateNavMeshData would refuse an empty mesh anyway, but could not say why.
    if (pm->npolys == 0) {
        error = "navmesh build: no walkable surface is left (" + std::to_string(nt) +
                " triangles; check winding, slope, agent size and obstacle boxes)";
        return false;
    }
    // Polygons store 16-bit vertex indices, and 0xffff marks an unused slot, so it cannot also be
    // a vertex number.
    if (pm->nverts >= 0xffff) {
        error = "navmesh build: " + std::to_string(pm->nverts) + " vertices, more than one tile holds (65535)";
        return false;
    }
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dm(rcAllocPolyMeshDetail());
    // Samples surface heights from the compact heightfield, which therefore has to live until this
    // step.
    if (!dm || !rcBuildPolyMeshDetail(&ctx, *pm, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dm)) {
        error = "navmesh build: building the height detail failed";
        return false;
    }

    // Undoes the shift made before rasterizing: Recast area 4 becomes game area 3 with flag 8, the
    // bit setAreaFilter tests. Null areas form no polygons, so area is not negative here.
    for (int i = 0; i < pm->npolys; ++i) {
        const int area = pm->areas[i] - 1;  // back to the game's area
        pm->areas[i] = static_cast<unsigned char>(area);
        pm->flags[i] = static_cast<unsigned short>(1u << area);
    }

    // Zeroing leaves the tile coordinates and layer at 0, where makeNavMeshImpl looks for the
    // tile, and the off-mesh connections empty.
    dtNavMeshCreateParams p{};
    p.verts = pm->verts;
    p.vertCount = pm->nverts;
    p.polys = pm->polys;
    p.polyAreas = pm->areas;
    p.polyFlags = pm->flags;
    p.polyCount = pm->npolys;
    p.nvp = pm->nvp;
    p.detailMeshes = dm->meshes;
    p.detailVerts = dm->verts;
    p.detailVertsCount = dm->nverts;
    p.detailTris = dm->tris;
    p.detailTriCount = dm->ntris;
    // These are the settings as given, not the sizes rounded to cells. They are stored in the tile
    // header, so agentRadius() returns 0.4 even where erosion used 0.6.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.maxClimb;
    // Polygon vertices are whole cell counts from this corner, so the bounds and the cell sizes
    // must be those the mesh was built with. At cell size 0.5, a vertex x of 10 lies 5 units from
    // bmin.
    rcVcopy(p.bmin, pm->bmin);
    rcVcopy(p.bmax, pm->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    // Copies everything into one new buffer from Detour's allocator, so the Recast meshes can be
    // released on return. The caller then owns the buffer.
    if (!dtCreateNavMeshData(&p, data, size)) {
        error = "navmesh build: packing the Detour tile failed (" + std::to_string(pm->npolys) + " polygons)";
        return false;
    }
    return true;
}

}  // namespace engine
