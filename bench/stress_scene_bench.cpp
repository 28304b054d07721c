// The stress scene: 200 patrol drones (DroneAI on a character body) each with a radius-5
// detection volume listening to the cat's layer, the cat walked round a 120 m square at 4 m/s by
// WayPoints, and 1,000 timed sequences each waiting 0.5 to 3 s at random, over and over; 60
// frames a second with the 50 Hz physics step. Goal: at most 0.14 ms a frame on one core
// (release build), measured over 6,000 frames after 600 of warm-up.
#include <benchmark/benchmark.h>

#include <string>

#include "characters/CatDetectionByDrone.h"
#include "characters/DroneAI.h"
#include "characters/GameLayers.h"
#include "characters/WayPoints.h"
#include "platform/core/Engine.h"
#include "platform/world/BoxCollider.h"
#include "platform/world/CharacterBody.h"
#include "platform/world/SphereCollider.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

constexpr double kFrame = 1.0 / 60;
constexpr int kWarmUp = 600;
constexpr int kMeasured = 6000;
constexpr int kDrones = 200;  // a 20 x 10 grid over the square
constexpr int kSequences = 1000;
constexpr float kHalfSide = 60;

class RandomWaits : public engine::Behaviour {
 public:
  engine::Sequence waitForever() {
    for (;;) co_await engine::wait(engine().random().range(0.5f, 3.0f));
  }
};

// Builds the object inactive and switches it on once its components are set, so each body is
// made once with its final shape.
template <class F>
SceneObject* make(engine::Engine& e, const std::string& name, Vec3 at, SceneObject* parent, F&& dress) {
  SceneObject* o = e.createObject(name, parent);
  o->setActive(false);
  o->setPosition(at);
  dress(*o);
  o->setActive(true);
  return o;
}

SceneObject* point(engine::Engine& e, const std::string& name, Vec3 at) {
  return make(e, name, at, nullptr, [](SceneObject&) {});
}

struct StressScene {
  engine::Engine e{engine::EngineOptions{}};
  SceneObject* cat = nullptr;

  // catOnly false: the volumes listen to every layer, as before the game had layers.
  explicit StressScene(bool catOnly) {
    make(e, "Ground", {0, -0.5f, 0}, nullptr, [](SceneObject& o) {
      o.addComponent<engine::BoxCollider>()->size = Vec3(300, 1, 300);
    });
    cat = make(e, "Cat", {-kHalfSide, 0.41f, -kHalfSide}, nullptr, [&](SceneObject& o) {
      o.tag = "Animal";
      o.layer = GameLayers::Cat;
      auto* body = o.addComponent<engine::CharacterBody>();
      body->radius = 0.25f;
      body->height = 0.8f;
      auto* walk = o.addComponent<WayPoints>();
      walk->speed = 4;
      walk->Stop = 0.5f;
      const float s = kHalfSide;
      for (Vec3 corner : {Vec3(s, 0.41f, -s), Vec3(s, 0.41f, s), Vec3(-s, 0.41f, s), Vec3(-s, 0.41f, -s)})
        walk->wayPoints.emplace_back(point(e, "Corner", corner));
    });
    for (int i = 0; i < kDrones; ++i) {
      const Vec3 at(-kHalfSide + float(i % 20) * (2 * kHalfSide / 19), 2.2f,
                    -kHalfSide + float(i / 20) * (2 * kHalfSide / 9));
      make(e, "Drone" + std::to_string(i), at, nullptr, [&](SceneObject& o) {
        o.tag = "Drone";
        auto* body = o.addComponent<engine::CharacterBody>();
        body->radius = 0.35f;
        body->height = 0.7f;
        body->stepOffset = 0;
        body->slopeLimit = 0;
        auto* ai = o.addComponent<DroneAI>();
        ai->Speed = 2;
        ai->AiDelayMin = 1;
        ai->AiDelayMax = 3;
        ai->CatPosition = cat;
        for (Vec3 d : {Vec3(-1, 0, -1), Vec3(1, 0, -1), Vec3(1, 0, 1), Vec3(-1, 0, 1)})
          ai->PatrolPositions.emplace_back(point(e, "Patrol", at + d));
        SceneObject* light = make(e, "WarningLight", at, &o, [](SceneObject&) {});
        light->setActive(false);
        make(e, "Detection", at, &o, [&](SceneObject& d) {
          auto* volume = d.addComponent<engine::SphereCollider>();
          volume->isTrigger = true;
          volume->radius = 5;
          if (catOnly) volume->listensTo.bits = 1u << GameLayers::Cat;
          d.addComponent<CatDetectionByDrone>()->WarningLight = light;
        });
      });
    }
    auto* waits = make(e, "Waits", {}, nullptr, [](SceneObject& o) { o.addComponent<RandomWaits>(); })
                      ->getComponent<RandomWaits>();
    for (int i = 0; i < kSequences; ++i) waits->startSequence(waits->waitForever());
  }
};

void BM_StressScene(benchmark::State& state) {
  StressScene scene(state.range(0) != 0);
  for (int i = 0; i < kWarmUp; ++i) scene.e.frame(kFrame);
  const Vec3 from = scene.cat->position();
  for (auto _ : state) scene.e.frame(kFrame);
  // The cat walked 4 m/s * 100 s; the sequences are all still waiting.
  state.counters["cat_moved_m"] = double(glm::distance(from, scene.cat->position()));
  state.counters["sequences"] = double(scene.e.sequences().runningCount());
}
BENCHMARK(BM_StressScene)->ArgName("volumesListenToTheCatOnly")->Arg(1)->Arg(0)->Iterations(kMeasured)->Unit(benchmark::kMillisecond);

}  // namespace
