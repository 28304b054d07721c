// Navigation costs on a 100 x 100 m level with box obstacles.
#include <benchmark/benchmark.h>

#include <random>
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

void BM_CrowdUpdate50Agents(benchmark::State& state) {
    const auto mesh = buildLevel();
    NavCrowd crowd(*mesh);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(3.0f, 97.0f);
    auto randomPoint = [&] {
        for (;;) {
            const NavSample s = mesh->samplePosition({coord(rng), 0.0f, coord(rng)}, 1.0f, kNavAllAreas);
            if (s.found) return s.position;
        }
    };
    std::vector<AgentId> agents;
    for (int i = 0; i < 50; ++i) {
        const AgentId id = crowd.addAgent(randomPoint(), {});
        crowd.setDestination(id, randomPoint());
        agents.push_back(id);
    }
    // Let the first plans settle so the figure is the steady frame, not the start-up burst.
    for (int i = 0; i < 30; ++i) crowd.update(1.0f / 60.0f);
    for (auto _ : state) {
        crowd.update(1.0f / 60.0f);
        state.PauseTiming();
        for (AgentId id : agents)  // keep everyone walking, as patrols do
            if (!crowd.hasPath(id)) crowd.setDestination(id, randomPoint());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CrowdUpdate50Agents)->Unit(benchmark::kMicrosecond);

}  // namespace
