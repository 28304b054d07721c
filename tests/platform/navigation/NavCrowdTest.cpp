#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavTestGeometry.h"

namespace engine {
namespace {

using navtest::addFloor;
using navtest::insideBoxXZ;

constexpr float kDt = 1.0f / 60.0f;

std::unique_ptr<NavMesh> buildOrFail(const NavMeshInput& in) {
    std::string error;
    auto mesh = NavMesh::build(in, error);
    EXPECT_NE(mesh, nullptr) << error;
    return mesh;
}

// A 40 x 20 m floor with a 14 m wall across the straight line from (10, 10) to (30, 10).
struct WallCase {
    const char* name;
    float yaw;
    float stoppingDistance;
};
void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }


class NavCrowdWall : public ::testing::TestWithParam<WallCase> {};

TEST_P(NavCrowdWall, AgentWalksAroundWallAndStopsAtStoppingDistance) {
    const WallCase& c = GetParam();
    const NavObstacleBox wall{{20, 1, 10}, {0.5f, 1, 7}, c.yaw};
    NavMeshInput in;
    addFloor(in, 0, 0, 40, 20);
    in.obstacles.push_back(wall);
    auto mesh = buildOrFail(in);
    ASSERT_TRUE(mesh);

    NavCrowd crowd(*mesh);
    AgentParams p;
    p.stoppingDistance = c.stoppingDistance;
    const AgentId id = crowd.addAgent({10, 0, 10}, p);
    ASSERT_NE(id, kNoAgent);
    ASSERT_TRUE(crowd.setDestination(id, {30, 0, 10}));
    EXPECT_TRUE(crowd.hasPath(id));
    const glm::vec3 goal = crowd.destination(id);
    EXPECT_NEAR(goal.x, 30.0f, 1e-3f);

    crowd.update(kDt);
    const auto path = mesh->findPath(crowd.position(id), goal, kNavAllAreas);
    ASSERT_GE(path.size(), 3u) << "the wall must bend the path";
    // 20 m straight; the wall crosses that line, so going round its end is longer.
    EXPECT_GT(navtest::pathLength(path), 20.2f);
    EXPECT_NEAR(crowd.remainingDistance(id), navtest::pathLength(path), 0.5f);

    float travelled = 0.0f, maxSpeedChange = 0.0f;
    glm::vec3 last = crowd.position(id);
    float lastSpeed = crowd.speed(id);
    int frames = 0;
    for (; frames < 60 * 30 && crowd.hasPath(id); ++frames) {
        crowd.update(kDt);
        const glm::vec3 now = crowd.position(id);
        maxSpeedChange = std::max(maxSpeedChange, std::abs(crowd.speed(id) - lastSpeed));
        lastSpeed = crowd.speed(id);
        // Erosion keeps the centre 0.6 m off the wall, less one 0.3 m cell of rounding.
        ASSERT_FALSE(insideBoxXZ(wall, now, 0.25f)) << "frame " << frames << " at " << now.x << ", " << now.z;
        travelled += glm::distance(last, now);
        last = now;
    }
    EXPECT_FALSE(crowd.hasPath(id)) << "did not arrive in 30 s";
    const float left = glm::distance(crowd.position(id), goal);
    // Arrival counts from 5 cm even with stopping distance 0.
    EXPECT_LE(left, std::max(c.stoppingDistance, 0.05f) + 0.01f);
    EXPECT_GE(left, c.stoppingDistance - 0.3f) << "walked past its stopping distance";
    EXPECT_EQ(crowd.speed(id), 0.0f);
    EXPECT_EQ(crowd.remainingDistance(id), 0.0f);
    EXPECT_GT(travelled, 20.2f - c.stoppingDistance);
    // It brakes into the stop: speed never changes faster than 8 m/s² * 1/60 s = 0.133 m/s a frame
    // (a small allowance for the last frame's halt).
    EXPECT_LE(maxSpeedChange, p.acceleration * kDt * 1.1f);

    // Halted agents stay put.
    const glm::vec3 rest = crowd.position(id);
    for (int i = 0; i < 30; ++i) crowd.update(kDt);
    EXPECT_LT(glm::distance(crowd.position(id), rest), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, NavCrowdWall,
                         ::testing::Values(WallCase{"Straight", 0.0f, 0.5f}, WallCase{"Turned30", 30.0f, 2.0f},
                                           WallCase{"TurnedNoStoppingDistance", 90.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

class NavCrowdOpen : public ::testing::Test {
protected:
    void SetUp() override {
        NavMeshInput in;
        addFloor(in, 0, 0, 20, 20);
        mesh_ = buildOrFail(in);
        ASSERT_TRUE(mesh_);
        crowd_ = std::make_unique<NavCrowd>(*mesh_);
    }
    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<NavCrowd> crowd_;
};

TEST_F(NavCrowdOpen, ZeroDtMovesNoAgent) {
    const AgentId walker = crowd_->addAgent({10, 0, 10}, {});
    ASSERT_NE(walker, kNoAgent);
    ASSERT_TRUE(crowd_->setDestination(walker, {15, 0, 15}));
    for (int i = 0; i < 10; ++i) crowd_->update(kDt);  // walker under way
    // Two overlapping agents: Detour pushes them apart on any update, whatever dt is.
    const AgentId a = crowd_->addAgent({5, 0, 5}, {});
    const AgentId b = crowd_->addAgent({5.3f, 0, 5}, {});  // radius 0.4 each: 0.5 m of overlap
    ASSERT_TRUE(a && b);
    const glm::vec3 before[3] = {crowd_->position(a), crowd_->position(b), crowd_->position(walker)};
    const glm::vec3 walkerVelocity = crowd_->velocity(walker);
    ASSERT_GT(glm::length(walkerVelocity), 0.1f);

    for (int i = 0; i < 10; ++i) crowd_->update(0.0f);
    EXPECT_EQ(crowd_->position(a), before[0]);
    EXPECT_EQ(crowd_->position(b), before[1]);
    EXPECT_EQ(crowd_->position(walker), before[2]);
    EXPECT_EQ(crowd_->velocity(walker), walkerVelocity);

    crowd_->update(kDt);
    EXPECT_NE(crowd_->position(walker), before[2]) << "the fixture must move agents when dt > 0";
    EXPECT_GT(glm::distance(crowd_->position(a), crowd_->position(b)), 0.31f) << "and push the pair apart";
}

TEST_F(NavCrowdOpen, HeadingFollowsVelocityNoFasterThanAngularSpeed) {
    AgentParams p;
    p.angularSpeed = 90.0f;
    const AgentId id = crowd_->addAgent({5, 0, 10}, p);
    ASSERT_NE(id, kNoAgent);
    EXPECT_EQ(crowd_->yawDegrees(id), 0.0f);  // facing +Z
    ASSERT_TRUE(crowd_->setDestination(id, {18, 0, 10}));  // due +X: yaw 90
    float prev = crowd_->yawDegrees(id);
    for (int i = 0; i < 90; ++i) {
        crowd_->update(kDt);
        const float yaw = crowd_->yawDegrees(id);
        EXPECT_LE(std::abs(yaw - prev), 90.0f * kDt + 1e-3f) << "frame " << i;
        prev = yaw;
    }
    // 90 degrees at 90 degrees/s takes 1 s; 1.5 s have passed.
    EXPECT_NEAR(crowd_->yawDegrees(id), 90.0f, 2.0f);
}

TEST_F(NavCrowdOpen, HandlesAndSnapping) {
    const AgentId id = crowd_->addAgent({5, 0, 5}, {});
    ASSERT_NE(id, kNoAgent);
    EXPECT_EQ(crowd_->addAgent({50, 0, 50}, {}), kNoAgent) << "30 m off the mesh";

    EXPECT_FALSE(crowd_->setDestination(id, {5, 10, 5})) << "10 m above the floor, snap distance 2 m";
    EXPECT_FALSE(crowd_->hasPath(id));

    ASSERT_TRUE(crowd_->warp(id, {15, 0.5f, 15}));
    EXPECT_NEAR(crowd_->position(id).x, 15.0f, 1e-3f);
    EXPECT_NEAR(crowd_->position(id).z, 15.0f, 1e-3f);

    crowd_->removeAgent(id);
    EXPECT_FALSE(crowd_->contains(id));
    const AgentId reused = crowd_->addAgent({3, 0, 3}, {});
    ASSERT_NE(reused, kNoAgent);
    EXPECT_NE(reused, id) << "the old handle must not name the new agent";
    EXPECT_FALSE(crowd_->setDestination(id, {10, 0, 10}));
    EXPECT_EQ(crowd_->agentCount(), 1);
}

// A 60 x 10 m floor for agents running at a rat's 5.5 m/s along +X.
class NavCrowdTrack : public ::testing::Test {
protected:
    static constexpr float kSpeed = 5.5f;
    static constexpr float kAccel = 8.0f;
    void SetUp() override {
        NavMeshInput in;
        addFloor(in, 0, 0, 60, 10);
        mesh_ = buildOrFail(in);
        ASSERT_TRUE(mesh_);
    }
    AgentParams runner() const {
        AgentParams p;
        p.speed = kSpeed;
        p.acceleration = kAccel;
        return p;
    }
    std::unique_ptr<NavMesh> mesh_;
};

TEST_F(NavCrowdTrack, SameDestinationEveryFrameArrivesAsSoonAsSetOnce) {
    // Separate crowds, so neither agent steers around the other.
    NavCrowd once(*mesh_), repeated(*mesh_);
    const AgentId a = once.addAgent({5, 0, 5}, runner());
    const AgentId b = repeated.addAgent({5, 0, 5}, runner());
    ASSERT_TRUE(a && b);
    const glm::vec3 goal{25, 0, 5};
    ASSERT_TRUE(once.setDestination(a, goal));
    int framesOnce = 0, framesRepeated = 0;
    for (; framesOnce < 60 * 10 && once.hasPath(a); ++framesOnce) once.update(kDt);
    float lastSpeed = 0.0f, maxSpeedChange = 0.0f;
    for (; framesRepeated < 60 * 10; ++framesRepeated) {
        ASSERT_TRUE(repeated.setDestination(b, goal));
        repeated.update(kDt);
        maxSpeedChange = std::max(maxSpeedChange, std::abs(repeated.speed(b) - lastSpeed));
        lastSpeed = repeated.speed(b);
        if (!repeated.hasPath(b)) break;
    }
    ++framesRepeated;  // the frame that arrived
    // 20 m: speeding up and braking take 5.5 / 8 = 0.69 s and 5.5^2 / (2 * 8) = 1.89 m each, the
    // 16.2 m between at 5.5 m/s take 2.95 s: at least 4.32 s, 260 frames.
    EXPECT_GE(framesOnce, 259);
    EXPECT_LE(std::abs(framesRepeated - framesOnce), 2) << framesOnce << " frames set once";
    EXPECT_LT(glm::distance(repeated.position(b), repeated.destination(b)), 0.06f);
    // It brakes into the stop as the other does: at most 8 m/s² * 1/60 s = 0.133 m/s a frame,
    // with a small allowance for the last frame's halt.
    EXPECT_LE(maxSpeedChange, kAccel * kDt * 1.1f);
}

TEST_F(NavCrowdTrack, PointAheadSetEveryFrameGetsFullSpeed) {
    // A fleeing agent: each frame it heads for a point 4 m beyond itself, beyond its 1.89 m
    // braking distance, so it never brakes.
    NavCrowd crowd(*mesh_);
    const AgentId id = crowd.addAgent({5, 0, 5}, runner());
    ASSERT_NE(id, kNoAgent);
    const float startX = crowd.position(id).x;
    const int frames = 60 * 5;
    for (int f = 0; f < frames; ++f) {
        ASSERT_TRUE(crowd.setDestination(id, crowd.position(id) + glm::vec3(4, 0, 0)));
        crowd.update(kDt);
    }
    // 5 s at 5.5 m/s, less what the 0.69 s of speeding up loses: 27.5 - 5.5^2 / (2 * 8) = 25.6 m.
    const float expected = kSpeed * 5.0f - kSpeed * kSpeed / (2 * kAccel);
    EXPECT_NEAR(crowd.position(id).x - startX, expected, 0.3f);
    EXPECT_NEAR(crowd.speed(id), kSpeed, 0.05f);
}

TEST_F(NavCrowdTrack, ChaserKeepsUpWithAPointMovingAtHalfItsSpeed) {
    NavCrowd crowd(*mesh_);
    const AgentId id = crowd.addAgent({5, 0, 5}, runner());
    ASSERT_NE(id, kNoAgent);
    const float startX = crowd.position(id).x;
    const float targetSpeed = kSpeed / 2;  // 2.75 m/s
    glm::vec3 target{25, 0, 5};            // 20 m ahead
    auto run = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            target.x += targetSpeed * kDt;
            ASSERT_TRUE(crowd.setDestination(id, target));
            crowd.update(kDt);
        }
    };
    // Still behind after 3 s: it runs flat out, 16.5 m less 1.89 m lost speeding up = 14.6 m,
    // while the gap is 20 + 2.75 * 3 - 14.6 = 13.6 m, far beyond its braking distance.
    run(60 * 3);
    EXPECT_NEAR(crowd.position(id).x - startX, kSpeed * 3 - kSpeed * kSpeed / (2 * kAccel), 0.3f);
    // The gap 21.9 - 2.75 t closes at t = 8 s; by 10 s it trails at the point's speed. Braking
    // lets it run 2.75 m/s only beyond 5 cm arrival + 2.75^2 / (2 * 8) = 0.47 m + a 4.6 cm frame
    // step = 0.57 m; at 0.8 m (Detour's slow-down radius, twice the 0.4 m agent radius) braking
    // would allow sqrt(2 * 8 * (0.8 - 0.096)) = 3.4 m/s and it would close in. So 0.57 to 0.8 m.
    run(60 * 7);
    const float gap = target.x - crowd.position(id).x;
    EXPECT_GE(gap, 0.05f + targetSpeed * targetSpeed / (2 * kAccel) + targetSpeed * kDt - 0.02f);
    EXPECT_LE(gap, 2 * runner().radius);
    EXPECT_NEAR(crowd.speed(id), targetSpeed, 0.1f);
}

}  // namespace
}  // namespace engine
