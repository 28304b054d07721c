/*
 * Builds small navigation meshes from flat floors and upright boxes and checks what can be asked
 * of them. Input goes through NavMesh::build, directly or by way of buildOrFail, and the resulting
 * mesh then answers nearest-point and path queries, filtered by a mask of area bits. Spoiled input
 * and spoiled serialized bytes must give a null mesh plus a message naming the cause. The baking
 * tests write a mesh to bytes, read it back and compare both meshes query by query. Most tests
 * build their own mesh; the area tests share one per suite.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavTestGeometry.h"

namespace engine {
namespace {

using navtest::addFloor;
using navtest::insideBoxXZ;

// Uses EXPECT because a gtest ASSERT needs a function returning void. A failed build therefore
// still returns null, and callers must assert on the result before dereferencing it.
std::unique_ptr<NavMesh> buildOrFail(const NavMeshInput& in) {
    std::string error;
    auto mesh = NavMesh::build(in, error);
    EXPECT_NE(mesh, nullptr) << error;
    return mesh;
}

// ---- bad input -------------------------------------------------------------------------------

struct BadInputCase {
    const char* name;
    // Edits an input that already holds a valid 10 x 10 m floor, so the defect under test comes
    // from this edit alone.
    std::function<void(NavMeshInput&)> spoil;
    const char* expected;  // part of the error message
};
// gtest finds this overload by argument-dependent lookup and prints the case's name instead of a
// raw byte dump.
void PrintTo(const BadInputCase& c, std::ostream* os) { *os << c.name; }


class NavMeshBadInput : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(NavMeshBadInput, FailsWithMessageNotCrash) {
    NavMeshInput in;
    addFloor(in, 0, 0, 10, 10);
    GetParam().spoil(in);
    std::string error;
    EXPECT_EQ(NavMesh::build(in, error), nullptr);
    // Matches a fragment only, so the rest of the wording may change without breaking the cases.
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << "error was: " << error;
}

// The floor is 4 vertices and 2 triangles, which the expected messages rely on: indices[4] belongs
// to triangle 4 / 3 = 1 and valid vertices are 0..3, while dropping one of 6 indices leaves 5. An
// entirely empty input must report the missing triangles too.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshBadInput,
    ::testing::Values(
        BadInputCase{"NoTriangles", [](NavMeshInput& in) { in.indices.clear(); in.areas.clear(); }, "no triangles"},
        BadInputCase{"NoVertices", [](NavMeshInput& in) { in = NavMeshInput{}; }, "no triangles"},
        BadInputCase{"RaggedIndices", [](NavMeshInput& in) { in.indices.pop_back(); }, "not a multiple of 3"},
        BadInputCase{"IndexOutOfRange", [](NavMeshInput& in) { in.indices[4] = 7; },
                     "triangle 1 uses vertex 7, expected 0..3"},
        BadInputCase{"AreaTooLarge", [](NavMeshInput& in) { in.areas[0] = 16; }, "has area 16"},
        BadInputCase{"ZeroCellSize", [](NavMeshInput& in) { in.settings.cellSize = 0; }, "cell size"},
        // Reversed winding: both triangles face down, nothing is walkable.
        BadInputCase{"FacingDown", [](NavMeshInput& in) { std::swap(in.indices[1], in.indices[2]);
                                                           std::swap(in.indices[4], in.indices[5]); },
                     "no walkable surface"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- nearest point ---------------------------------------------------------------------------

TEST(NavMeshSample, InRangeSnapsOntoMeshOutOfRangeKeepsPoint) {
    NavMeshInput in;
    addFloor(in, 0, 0, 10, 10);
    auto mesh = buildOrFail(in);
    ASSERT_TRUE(mesh);

    // 1.5 m above the floor: the mesh lies about one cell height (0.2 m) above y = 0.
    const glm::vec3 above{5.0f, 1.5f, 5.0f};
    // The mesh is about 1.3 m below the point, within the 2 m limit.
    const NavSample hit = mesh->samplePosition(above, 2.0f, kNavAllAreas);
    ASSERT_TRUE(hit.found);
    EXPECT_NEAR(hit.position.x, 5.0f, 1e-3f);
    EXPECT_NEAR(hit.position.z, 5.0f, 1e-3f);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.25f);

    const glm::vec3 high{5.0f, 6.0f, 5.0f};  // ~5.8 m above the mesh
    const NavSample miss = mesh->samplePosition(high, 2.0f, kNavAllAreas);
    EXPECT_FALSE(miss.found);
    // A miss hands back the query point unchanged, hence the exact comparison.
    EXPECT_EQ(miss.position, high);
}

TEST(NavMeshSample, DistanceIsMeasuredInThreeDimensionsNotByBox) {
    NavMeshInput in;
    addFloor(in, 0, 0, 10, 10);
    auto mesh = buildOrFail(in);
    ASSERT_TRUE(mesh);
    // Find the eroded edge at x ~ agent radius, then query 1 m outside it and 1 m above it.
    const NavSample edge = mesh->samplePosition({-3.0f, 0.0f, 5.0f}, 5.0f, kNavAllAreas);
    // The search starts 3 m outside the floor, so 5 m of range reaches the edge even after erosion
    // has moved it inwards.
    ASSERT_TRUE(edge.found);
    const glm::vec3 q = edge.position + glm::vec3(-1.0f, 1.0f, 0.0f);
    // Nearest point is the edge itself at sqrt(1 + 1) = 1.414 m: inside a +-1.2 m box, outside a 1.2 m ball.
    EXPECT_FALSE(mesh->samplePosition(q, 1.2f, kNavAllAreas).found);
    // 1.6 m exceeds the 1.414 m distance, which shows that the miss above was due to range and not
    // to the point itself.
    const NavSample within = mesh->samplePosition(q, 1.6f, kNavAllAreas);
    ASSERT_TRUE(within.found);
    EXPECT_NEAR(glm::distance(within.position, q), std::sqrt(2.0f), 0.05f);
}

// Area 0 on x in [0, 10], area 3 on x in [10, 20].
struct AreaCase {
    const char* name;
    glm::vec3 point;
    float maxDistance;
    // Bit n admits area n: 1u << 3 selects area 3 alone.
    std::uint32_t mask;
    bool found;
    float minX, maxX;  // where the snapped point may lie when found
};
void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.name; }


class NavMeshAreas : public ::testing::TestWithParam<AreaCase> {
protected:
    // Runs once per suite, not per test. The TEST_P cases and the TEST_F below register as two
    // suites ("Cases/NavMeshAreas" and "NavMeshAreas"), so the mesh is built afresh for each and
    // mesh_ is reassigned.
    static void SetUpTestSuite() {
        NavMeshInput in;
        addFloor(in, 0, 0, 10, 10, 0.0f, 0);
        addFloor(in, 10, 0, 20, 10, 0.0f, 3);
        std::string error;
        // The static raw pointer takes ownership here; TearDownTestSuite deletes it, which is
        // harmless if the build returned null.
        mesh_ = NavMesh::build(in, error).release();
        ASSERT_NE(mesh_, nullptr) << error;
    }
    static void TearDownTestSuite() { delete mesh_; }
    static NavMesh* mesh_;
};
NavMesh* NavMeshAreas::mesh_ = nullptr;

TEST_P(NavMeshAreas, MaskSelectsAreas) {
    const AreaCase& c = GetParam();
    const NavSample s = mesh_->samplePosition(c.point, c.maxDistance, c.mask);
    EXPECT_EQ(s.found, c.found);
    if (c.found) {
        EXPECT_GE(s.position.x, c.minX);
        EXPECT_LE(s.position.x, c.maxX);
    } else {
        EXPECT_EQ(s.position, c.point);
    }
}

// The point at x = 15 is 5 m from area 0, so a mask of area 0 misses with 1 m of range and hits
// with 8 m. The upper bound 10.31 is the border plus one 0.3 m cell and a little slack.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshAreas,
    ::testing::Values(
        AreaCase{"AllAreas", {15, 0.5f, 5}, 1.0f, kNavAllAreas, true, 14.99f, 15.01f},
        AreaCase{"OwnArea", {15, 0.5f, 5}, 1.0f, 1u << 3, true, 14.99f, 15.01f},
        // Nearest area-0 point is at the border x ~ 10 (give or take a 0.3 m cell), 5 m away.
        AreaCase{"OtherAreaOutOfRange", {15, 0.5f, 5}, 1.0f, 1u << 0, false, 0, 0},
        AreaCase{"OtherAreaInRange", {15, 0.5f, 5}, 8.0f, 1u << 0, true, 9.0f, 10.31f},
        AreaCase{"ExcludedFromTheOtherSide", {5, 0.5f, 5}, 1.0f, 1u << 3, false, 0, 0},
        AreaCase{"EmptyMask", {5, 0.5f, 5}, 1.0f, 0u, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain TEST_F on a parameterized fixture has no parameter, so GetParam must not be called here.
TEST_F(NavMeshAreas, PathOnlyCrossesAreasInMask) {
    const glm::vec3 a{5, 0, 5}, b{15, 0, 5};
    const auto both = mesh_->findPath(a, b, kNavAllAreas);
    ASSERT_GE(both.size(), 2u);
    EXPECT_NEAR(navtest::pathLength(both), 10.0f, 0.1f);  // straight across the border
    // The goal lies on area 3, which the mask excludes: the result is empty, not a partial path up
    // to the border.
    EXPECT_TRUE(mesh_->findPath(a, b, 1u << 0).empty());
}

// ---- obstacle boxes --------------------------------------------------------------------------

class NavMeshCarvedBox : public ::testing::TestWithParam<float> {};

TEST_P(NavMeshCarvedBox, PointInsideBoxIsNotOnMesh) {
    // Large enough that the hollow inside of an uncarved box would keep a region of its own.
    const NavObstacleBox box{{10, 1, 10}, {3, 1, 3}, GetParam()};
    NavMeshInput in;
    addFloor(in, 0, 0, 20, 20);
    in.obstacles.push_back(box);
    auto mesh = buildOrFail(in);
    ASSERT_TRUE(mesh);
    const glm::vec3 centre{10, 0.2f, 10};

    // The box's faces are at least 3 m from its centre at any yaw: nothing within 2.5 m.
    EXPECT_FALSE(mesh->samplePosition(centre, 2.5f, kNavAllAreas).found);
    // At 45 degrees a corner is 3 * sqrt(2) = 4.24 m from the centre; 6 m reaches past the box and
    // its eroded margin at any yaw.
    const NavSample outside = mesh->samplePosition(centre, 6.0f, kNavAllAreas);
    ASSERT_TRUE(outside.found);
    // Erosion keeps the mesh ceil(0.4 / 0.3) = 2 cells = 0.6 m off the box, less one cell of rounding.
    EXPECT_FALSE(insideBoxXZ(box, outside.position, 0.25f)) << outside.position.x << ", " << outside.position.z;

    // Control: without the box the same query must succeed, so the miss above is the work of the
    // carving and not of the query's height or range.
    NavMeshInput open;
    addFloor(open, 0, 0, 20, 20);
    auto openMesh = buildOrFail(open);
    ASSERT_TRUE(openMesh);
    EXPECT_TRUE(openMesh->samplePosition(centre, 2.5f, kNavAllAreas).found) << "same query without the box";
}

INSTANTIATE_TEST_SUITE_P(Yaw, NavMeshCarvedBox, ::testing::Values(0.0f, 45.0f, 30.0f));

// ---- baking ----------------------------------------------------------------------------------

NavMeshInput wallLevel() {
    // Area 2 on x in [30, 40] gives the round trip a second area to preserve. The first box is a
    // wall over z 3 to 17, and the second is turned, so both affect the baked surface.
    NavMeshInput in;
    addFloor(in, 0, 0, 30, 20, 0.0f, 0);
    addFloor(in, 30, 0, 40, 20, 0.0f, 2);
    in.obstacles.push_back({{20, 1, 10}, {0.5f, 1, 7}, 0.0f});
    in.obstacles.push_back({{8, 1, 5}, {1, 1, 1}, 30.0f});
    return in;
}

TEST(NavMeshBake, RoundTripGivesSameQueries) {
    auto built = buildOrFail(wallLevel());
    ASSERT_TRUE(built);
    const std::vector<std::uint8_t> bytes = built->serialize();
    std::string error;
    auto loaded = NavMesh::deserialize(bytes, error);
    ASSERT_NE(loaded, nullptr) << error;
    // Serializing the loaded mesh again must reproduce the bytes exactly, so loading drops nothing
    // that is written.
    EXPECT_EQ(loaded->serialize(), bytes);
    EXPECT_EQ(loaded->polygonCount(), built->polygonCount());
    EXPECT_FLOAT_EQ(loaded->agentRadius(), 0.4f);

    int found = 0;
    // The grid starts and ends 1 m outside the floor, so misses are compared as well as hits.
    // Positions are compared exactly because both meshes should hold identical data.
    for (float x = -1; x <= 41; x += 2.1f) {
        for (float z = -1; z <= 21; z += 1.7f) {
            const glm::vec3 p{x, 0.7f, z};
            for (std::uint32_t mask : {kNavAllAreas, 1u << 2}) {
                const NavSample a = built->samplePosition(p, 1.0f, mask), b = loaded->samplePosition(p, 1.0f, mask);
                ASSERT_EQ(a.found, b.found) << x << ", " << z;
                EXPECT_EQ(a.position, b.position);
                found += a.found;
            }
        }
    }
    EXPECT_GT(found, 100);  // the grid really hits the mesh
    // The wall reaches 7 m to either side of the line z = 10, so each half of the path is at least
    // sqrt(18^2 + 7^2) = 19.3 m, about 38.6 m together. The length check also keeps two equally
    // wrong straight paths from passing.
    const auto pathA = built->findPath({2, 0, 10}, {38, 0, 10}, kNavAllAreas);
    EXPECT_EQ(pathA, loaded->findPath({2, 0, 10}, {38, 0, 10}, kNavAllAreas));
    EXPECT_GT(navtest::pathLength(pathA), 36.5f);  // 36 m straight, longer around the wall
}

struct BadBytesCase {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> spoil;
    const char* expected;
};
void PrintTo(const BadBytesCase& c, std::ostream* os) { *os << c.name; }


class NavMeshBadBytes : public ::testing::TestWithParam<BadBytesCase> {};

TEST_P(NavMeshBadBytes, FailsWithMessage) {
    NavMeshInput in;
    addFloor(in, 0, 0, 10, 10);
    auto mesh = buildOrFail(in);
    ASSERT_TRUE(mesh);
    // Starts from bytes that a real mesh produced, so only the spoiled part can cause the
    // rejection.
    std::vector<std::uint8_t> bytes = mesh->serialize();
    GetParam().spoil(bytes);
    std::string error;
    EXPECT_EQ(NavMesh::deserialize(bytes, error), nullptr);
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << "error was: " << error;
}

// These cases fix the order of the checks: a changed version byte at offset 4 is reported as a
// version and a missing last byte as truncation, not as a checksum mismatch. The flipped bit in
// the middle keeps the length intact, leaving the checksum to notice it.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshBadBytes,
    ::testing::Values(BadBytesCase{"Empty", [](auto& b) { b.clear(); }, "not a navigation mesh"},
                      BadBytesCase{"WrongMagic", [](auto& b) { b[0] = 'X'; }, "not a navigation mesh"},
                      BadBytesCase{"NewerVersion", [](auto& b) { b[4] = 9; }, "format version 9"},
                      BadBytesCase{"Truncated", [](auto& b) { b.pop_back(); }, "truncated"},
                      BadBytesCase{"FlippedByte", [](auto& b) { b[b.size() / 2] ^= 0x40; }, "checksum"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
