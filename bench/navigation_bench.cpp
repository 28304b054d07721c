// Navigation costs on a 100 x 100 m level with box obstacles.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavMesh.h"

namespace {

using namespace engine;

NavMeshInput ruinsLevel() {
    NavMeshInput in;
    in.vertices = {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}};
    in.indices = {0, 2, 1, 0, 3, 2};
    in.obstacles = {{{50, 1.5f, 50}, {5, 1.5f, 30}, 0},  {{25, 1.5f, 50}, {5, 1.5f, 5}, 0},
                    {{75, 1.5f, 20}, {5, 1.5f, 10}, 0},  {{75, 1.5f, 80}, {5, 1.5f, 10}, 0},
                    {{20, 1.0f, 15}, {3, 1.0f, 1}, 35},  {{30, 1.0f, 85}, {4, 1.0f, 1}, -20},
                    {{88, 1.0f, 50}, {1, 1.0f, 6}, 10},  {{60, 1.0f, 92}, {2, 1.0f, 2}, 45}};
    return in;
}

std::unique_ptr<NavMesh> buildLevel() {
    std::string error;
    auto mesh = NavMesh::build(ruinsLevel(), error);
    if (!mesh) throw std::runtime_error(error);
    return mesh;
}

void BM_BuildNavMesh100m(benchmark::State& state) {
    const NavMeshInput in = ruinsLevel();
    for (auto _ : state) {
        std::string error;
        auto mesh = NavMesh::build(in, error);
        if (!mesh) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(mesh);
    }
}
BENCHMARK(BM_BuildNavMesh100m)->Unit(benchmark::kMillisecond);

// Two files of 25 agents cross the level through each other and the obstacles, and turn back
// on arrival: more encounters than patrols have, so the figure errs high.
void BM_CrowdUpdate50Agents(benchmark::State& state) {
    const auto mesh = buildLevel();
    NavCrowd crowd(*mesh);
    struct Walker {
        AgentId id;
        glm::vec3 a, b;
        bool towardB = true;
    };
    std::vector<Walker> walkers;
    for (int i = 0; i < 50; ++i) {
        const bool left = i % 2 == 0;
        const float z = 5.0f + static_cast<float>(i / 2) * 3.6f;
        const glm::vec3 a{left ? 5.0f : 95.0f, 0.0f, z}, b{left ? 95.0f : 5.0f, 0.0f, 100.0f - z};
        const AgentId id = crowd.addAgent(a, {});
        if (id == kNoAgent || !crowd.setDestination(id, b)) {
            state.SkipWithError("agent placement failed");
            return;
        }
        walkers.push_back({id, a, b});
    }
    // Let the first plans settle so the figure is the steady frame, not the start-up burst.
    for (int i = 0; i < 30; ++i) crowd.update(1.0f / 60.0f);
    for (auto _ : state) {
        crowd.update(1.0f / 60.0f);
        state.PauseTiming();
        for (Walker& w : walkers) {
            if (crowd.hasPath(w.id)) continue;
            w.towardB = !w.towardB;
            crowd.setDestination(w.id, w.towardB ? w.b : w.a);
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CrowdUpdate50Agents)->Unit(benchmark::kMicrosecond);

}  // namespace
