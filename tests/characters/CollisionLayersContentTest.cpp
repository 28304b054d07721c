// The gameplay scene's layers: the cat on its own layer, every drone, rat and laser volume
// listening to it alone, the cat's rat sense hearing rats only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Runner.h"
#include "characters/CatDetectionByDrone.h"
#include "characters/GameLayers.h"
#include "characters/LaserDetection.h"
#include "characters/RatAI.h"
#include "characters/RatDetection.h"
#include "levels/RatAIController.h"
#include "platform/core/Engine.h"
#include "platform/world/CharacterBody.h"
#include "platform/world/Collider.h"

namespace {

// Mask with only this layer's bit set, for example layer 3 gives 8. The layer must lie in 0 to 31,
// as a wider shift is undefined.
constexpr std::uint32_t bit(int layer) { return 1u << layer; }

// One vector is handed to each root's search in turn, so it gathers the matches of the whole
// scene.
template <class Hazard>
std::vector<Hazard*> all(engine::Engine& e) {
  std::vector<Hazard*> out;
  for (auto& root : e.roots()) root->getComponentsInChildren<Hazard>(out, true);
  return out;
}

// Must return void, because ASSERT_NE leaves the function with a plain return. That ends only this
// helper: the caller still goes on to the next kind of hazard.
template <class Hazard>
void expectCatOnly(engine::Engine& e, const char* what) {
  const auto hazards = all<Hazard>(e);
  // Without this, a scene with no such hazard would skip the loop and pass.
  EXPECT_FALSE(hazards.empty()) << "no " << what << " in the gameplay scene";
  for (Hazard* h : hazards) {
    const auto* volume = h->object().template getComponent<engine::Collider>();
    ASSERT_NE(volume, nullptr) << h->object().path();
    EXPECT_TRUE(volume->isTrigger) << h->object().path();
    // Compares the whole mask, so a volume that hears the cat and one more layer fails as well.
    EXPECT_EQ(volume->listensTo.bits, bit(GameLayers::Cat)) << what << " at " << h->object().path();
  }
}

// Reads the scene as loaded, with no frame run, so the values come from the content and its
// loading, not from play.
TEST(CollisionLayersContent, HazardsListenToTheCatAloneAndTheSenseToRatsAlone) {
  RunOptions o;
  std::string error;
  auto e = createGameEngine(o, error);
  ASSERT_NE(e, nullptr) << error;
  ASSERT_TRUE(e->loadSceneNow("06_GamePlay", error)) << error;

  expectCatOnly<CatDetectionByDrone>(*e, "drone detection volume");
  expectCatOnly<LaserDetection>(*e, "laser volume");
  expectCatOnly<RatAI>(*e, "rat volume");

  engine::SceneObject* cat = e->findObject("/Player");
  ASSERT_NE(cat, nullptr);
  const auto* capsule = cat->getComponent<engine::CharacterBody>();
  ASSERT_NE(capsule, nullptr);
  EXPECT_EQ(capsule->layer(), GameLayers::Cat);
  // The rat sense is the cat's other collider, the one its RatDetection reads through.
  ASSERT_NE(cat->getComponent<RatDetection>(), nullptr);
  int senses = 0;
  for (const engine::Collider* c : cat->getComponents<engine::Collider>()) {
    if (c == capsule) continue;
    ++senses;
    EXPECT_EQ(c->layer(), GameLayers::CatSense);
    EXPECT_EQ(c->listensTo.bits, bit(GameLayers::Rat));
  }
  // Catches both a missing sense, which the loop would pass over silently, and a second one.
  EXPECT_EQ(senses, 1);
  const auto rats = all<RatAIController>(*e);
  EXPECT_FALSE(rats.empty());
  // This is the other half of the sense's mask: it hears only the Rat layer, so a rat placed on
  // another layer would go unnoticed.
  for (RatAIController* r : rats) EXPECT_EQ(r->object().layer, GameLayers::Rat) << r->object().path();
}

}  // namespace
