// One physics step of a busy level: 200 trigger volumes, 50 characters walking on a static ground.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;

struct BusyLevel {
  PhysicsWorld world;
  std::vector<BodyId> characters;

  BusyLevel() {
    BodyDesc ground;
    ground.shape = BoxShape{{100, 0.5f, 100}, {}};
    ground.position = {0, -0.5f, 0};
    world.add(ground);
    for (int i = 0; i < 200; ++i) {  // a 20 x 10 grid, 8 m apart
      BodyDesc volume;
      volume.shape = BoxShape{{1, 1, 1}, {}};
      volume.trigger = true;
      volume.position = {(i % 20) * 8.0f - 80, 1, (i / 20) * 8.0f - 40};
      world.add(volume);
    }
    for (int i = 0; i < 50; ++i) {  // walking circles of about 5 m across the grid
      BodyDesc cat;
      cat.shape = CapsuleShape{0.3f, 1.2f, {}};
      cat.kind = BodyKind::Character;
      cat.position = {(i % 10) * 8.0f - 78, 0.61f, (i / 10) * 8.0f - 40};
      characters.push_back(world.add(cat));
    }
  }

  // What the game does in one fixed step: move every character (3 m/s plus the caller's
  // gravity while grounded), step the world, take the notifications.
  std::size_t step(int s) {
    for (std::size_t i = 0; i < characters.size(); ++i) {
      const float a = 0.01f * s + static_cast<float>(i);
      world.moveCharacter(characters[i], {std::cos(a) * 0.06f, -0.02f, std::sin(a) * 0.06f});
    }
    world.step(kStep);
    return world.takeEvents().size();
  }
};

void BM_PhysicsStepTriggersAndCharacters(benchmark::State& state) {
  BusyLevel level;
  int s = 0;
  std::size_t events = 0;
  for (; s < 60; ++s) level.step(s);  // settle on the ground first
  for (auto _ : state) events += level.step(s++);
  state.counters["events/step"] =
      benchmark::Counter(static_cast<double>(events) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PhysicsStepTriggersAndCharacters)->Unit(benchmark::kMicrosecond);

}  // namespace
