// Collision layers as scenes use them: the cat's capsule on its own layer, hazard volumes that
// listen to it alone, a rat sense on the cat that hears only rats, and bodies that never hear
// their own object's volumes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "WorldTestScene.h"
#include "platform/core/SceneLoader.h"
#include "platform/world/SphereCollider.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

constexpr int kCat = 8;
constexpr int kSense = 9;
constexpr int kRat = 10;

engine::SphereCollider* sphere(engine::SceneObject* o, float radius) {
  auto* s = o->addComponent<engine::SphereCollider>();
  s->radius = radius;
  s->isTrigger = true;
  return s;
}

// A cat whose capsule is on the cat's layer and which carries a 1.5 m rat sense on the same
// object; a hazard volume that listens to the cat's layer and a level trigger that listens to
// every layer, both 1 m wide around x = 0, z = 3; a rat on the rats' layer at x = 4, z = 3.
struct CatWithSense : worldtest::World {
  CatWithSense() {
    ground();
    hazard = box("Hazard", {0, 0.6f, 3}, {2, 2, 1}, true);
    hazard->listensTo.bits = 1u << kCat;
    listen(&hazard->object(), "hazard");
    box("Trigger", {0, 0.6f, 3}, {2, 2, 1}, true);
    listen(engine.findObject("/Trigger"), "trigger");
    auto* rat = box("Rat", {4, 0.2f, 3}, {0.3f, 0.4f, 0.3f});
    rat->object().layer = kRat;  // the body is rebuilt at the next step
    cat = character("Cat", 0, 0);
    engine::SceneObject& o = cat->object();
    o.setActive(false);
    o.layer = kCat;
    auto* sense = sphere(&o, 1.5f);
    sense->collisionLayer.value = kSense;
    sense->listensTo.bits = 1u << kRat;
    o.setActive(true);
    listen(&o, "cat")->logHits = false;
  }
  engine::BoxCollider* hazard;
  engine::CharacterBody* cat;
};

TEST(CollisionLayers, EachVolumeHearsTheCatOnceAndItsSenseHearsOnlyRats) {
  CatWithSense w;
  w.steps(1);
  // The sense reaches z = 1.5, short of both volumes; the capsule never pairs with its own sense.
  EXPECT_THAT(w.log, IsEmpty());

  // The capsule is inside both volumes, and so is the sense: only the capsule is heard.
  w.cat->warp({0, 0.61f, 3});
  w.steps(1);
  EXPECT_THAT(w.log, UnorderedElementsAre("hazard:enter Cat", "cat:enter Hazard", "trigger:enter Cat", "cat:enter Trigger"));

  // At x = 3 the capsule (2.7 to 3.3) is out of both volumes (up to x = 1); the sense (up to
  // x = 4.5) reaches the rat (3.85 to 4.15) and the cat hears it.
  w.log.clear();
  w.cat->warp({3, 0.61f, 3});
  w.steps(1);
  EXPECT_THAT(w.log, UnorderedElementsAre("hazard:exit Cat", "cat:exit Hazard", "trigger:exit Cat",
                                          "cat:exit Trigger", "cat:enter Rat"));
}

// A drone's detection volume lives on a child of the drone's body: it hears the cat, never its
// own drone, whatever layers they are on.
TEST(CollisionLayers, ADroneNeverHearsItsOwnDetectionVolume) {
  worldtest::World w;  // no ground: a volume of a moving body would hear it
  auto* drone = w.character("Drone", 0, 0);
  engine::SceneObject* detection = w.engine.createObject("Detection", &drone->object());
  detection->setActive(false);
  sphere(detection, 2);
  detection->setActive(true);
  w.listen(detection, "detection");
  w.listen(&drone->object(), "drone")->logHits = false;
  w.steps(1);
  EXPECT_THAT(w.log, IsEmpty());
  auto* cat = w.character("Cat", 0, 1.5f);
  w.listen(&cat->object(), "cat")->logHits = false;
  w.steps(1);
  EXPECT_THAT(w.log, ElementsAre("detection:enter Cat", "cat:enter Detection"));
}

// Who owns a volume is decided by where it hangs: moved under the drone it stops hearing it,
// lifted out again it hears it anew.
TEST(CollisionLayers, AVolumeMovedUnderADroneOrOutOfItFollowsItsNewOwner) {
  worldtest::World w;
  auto* drone = w.character("Drone", 0, 0);
  engine::SceneObject* detection = w.engine.createObject("Detection");
  detection->setActive(false);
  detection->setPosition({0, 0.6f, 0});
  sphere(detection, 2);
  detection->setActive(true);
  w.listen(detection, "detection");
  w.steps(1);
  EXPECT_THAT(w.log, ElementsAre("detection:enter Drone"));
  w.log.clear();
  detection->setParent(&drone->object());
  w.steps(1);
  EXPECT_THAT(w.log, ElementsAre("detection:exit Drone"));
  w.log.clear();
  detection->setParent(nullptr);
  w.steps(1);
  EXPECT_THAT(w.log, ElementsAre("detection:enter Drone"));
}

TEST(CollisionLayers, SceneFilesSetThemAndBadValuesAreReportedWhereTheyStand) {
  testing_support::TestEngine t(testing_support::testDataDir() + "/layers");
  registerWorldTypes(t.engine.types());
  engine::SceneLoader loader(t.engine);
  {
    std::vector<std::unique_ptr<engine::SceneObject>> out;
    std::vector<std::string> errors;
    ASSERT_TRUE(loader.buildScene("Layers", out, errors)) << (errors.empty() ? "" : errors.front());
    const auto colliders = out.at(0)->getComponents<engine::SphereCollider>();
    ASSERT_EQ(colliders.size(), 2u);
    EXPECT_EQ(colliders[0]->layer(), kCat);  // the object's
    EXPECT_EQ(colliders[0]->listensTo.bits, engine::kAllLayers);
    EXPECT_EQ(colliders[1]->layer(), kSense);
    EXPECT_EQ(colliders[1]->listensTo.bits, (1u << kRat) | (1u << 3));
  }
  struct Case {
    const char* scene;
    const char* expected;
  };
  const Case cases[] = {
      {"BadLayer", "/objects/0/components/0/fields/collisionLayer: expected a layer from 0 to 31, or -1 for the "
                   "object's layer, found number 32"},
      {"BadListensTo", "/objects/0/components/0/fields/listensTo/1: expected a layer from 0 to 31, found number -1"},
      {"MaskNotAList", "/objects/0/components/0/fields/listensTo: expected an array of layers from 0 to 31, found "
                       "number 8"},
  };
  for (const Case& c : cases) {
    std::vector<std::unique_ptr<engine::SceneObject>> out;
    std::vector<std::string> errors;
    EXPECT_FALSE(loader.buildScene(c.scene, out, errors)) << c.scene;
    ASSERT_FALSE(errors.empty()) << c.scene;
    EXPECT_NE(errors.front().find(c.expected), std::string::npos) << errors.front();
  }
}

}  // namespace
