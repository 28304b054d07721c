// The drones' and rats' countdowns through real trigger volumes: an uninterrupted 5 s stay
// fails the level once; leaving restarts the count; a cat hidden by a cutscene stops it.
#include <gtest/gtest.h>

#include "characters/CatDetectionByDrone.h"
#include "characters/RatDetection.h"
#include "platform/animation/Animator.h"
#include "levels/LevelTestScene.h"
#include "platform/world/CharacterBody.h"

using leveltest::Scene;

namespace {

constexpr double kStep = 0.02;  // one physics step per frame
constexpr int kFramesPerSecond = 50;

// A cat capsule that starts 4 m away from a hazard volume at the origin and walks in and out
// in single moves.
struct Hazard : Scene {
  enum Kind { DroneVolume, RatDetector };
  explicit Hazard(Kind k) : kind(k) {
    light = obj("Light", false);
    catObject = engine.createObject("Cat");
    catObject->setActive(false);
    catObject->tag = "Animal";
    catObject->setPosition(outside);
    cat = catObject->addComponent<engine::CharacterBody>();
    cat->radius = 0.3f;
    cat->height = 1.2f;
    if (k == RatDetector) {
      rats = catObject->addComponent<RatDetection>();
      rats->AlarmLight = light;
      // The cat's own animator, with the state it shows when caught.
      auto c = std::make_shared<engine::AnimatorController>();
      c->states = {{.name = "Idle", .loop = true}, {.name = "Caught", .loop = true}};
      animator = catObject->addComponent<engine::Animator>();
      animator->setController(c);
    }
    catObject->setActive(true);

    auto* zone = engine.createObject(k == DroneVolume ? "DroneVolume" : "Rat");
    zone->setActive(false);
    zone->tag = k == RatDetector ? "AI Rat" : "";
    auto* sphere = zone->addComponent<engine::SphereCollider>();
    sphere->radius = 1.0f;
    sphere->isTrigger = true;
    if (k == DroneVolume) {
      drone = zone->addComponent<CatDetectionByDrone>();
      drone->WarningLight = light;
    }
    zone->setActive(true);
    frames(2, kStep);
  }
  // The entry is heard in the step of the next frame, whose frame phase already counts.
  void goIn() {
    moveTo(inside);
    framesInside = 1;
  }
  void goOut() { moveTo(outside); }
  // Runs until the cat has been inside for `total` seconds since it went in.
  void insideFor(double total) {
    const int target = int(total * kFramesPerSecond + 0.5);
    frames(target - framesInside, kStep);
    framesInside = target;
  }
  void moveTo(engine::Vec3 p) {
    cat->move(p - catObject->position());
    frames(1, kStep);
  }
  void stay(double s) { frames(int(s * kFramesPerSecond + 0.5), kStep); }
  float remaining() const { return kind == DroneVolume ? drone->time : rats->time; }
  bool failed() const { return gm->gameStatus == GameStatus::GameOver; }

  Kind kind;
  int framesInside = 0;
  engine::Vec3 outside{-4, 0.61f, 0}, inside{0, 0.61f, 0};
  engine::SceneObject* catObject;
  engine::SceneObject* light;
  engine::CharacterBody* cat;
  CatDetectionByDrone* drone = nullptr;
  RatDetection* rats = nullptr;
  engine::Animator* animator = nullptr;
};

const char* nameOf(Hazard::Kind k) { return k == Hazard::DroneVolume ? "drone volume" : "rat detector"; }

}  // namespace

TEST(HazardCountdown, FourPointNineSecondsOutAndBackInStartsAfreshAndFailsOnce) {
  for (auto kind : {Hazard::DroneVolume, Hazard::RatDetector}) {
    SCOPED_TRACE(nameOf(kind));
    Hazard h(kind);
    h.goIn();
    EXPECT_TRUE(h.light->activeSelf());
    h.insideFor(4.9);  // 245 frames of 0.02 s inside: 5 - 4.9 = 0.1 left
    EXPECT_NEAR(h.remaining(), 0.1f, 1e-3f);
    EXPECT_FALSE(h.failed());
    h.goOut();
    EXPECT_FLOAT_EQ(h.remaining(), 5.0f);
    EXPECT_FALSE(h.light->activeSelf());

    h.goIn();
    h.insideFor(4.9);
    EXPECT_FALSE(h.failed()) << "the second visit must start from a full 5 s";
    if (h.animator) EXPECT_EQ(h.animator->currentState(), "Idle");
    h.insideFor(5.0);  // 250 frames: 5 - 250 * 0.02 is within 0.01 of 0
    EXPECT_TRUE(h.failed());
    if (h.animator) EXPECT_EQ(h.animator->currentState(), "Caught") << "the caught cat shows it";
    EXPECT_FALSE(h.light->activeSelf());
    h.stay(3);
    EXPECT_EQ(h.logged("Game Over"), 1);
    EXPECT_EQ(h.gm->FailReason, kind == Hazard::DroneVolume ? "Seen by a drone!" : "Caught by the rats!");
  }
}

TEST(HazardCountdown, CatHiddenByACutsceneStopsTheCountAndComesBackClear) {
  for (auto kind : {Hazard::DroneVolume, Hazard::RatDetector}) {
    SCOPED_TRACE(nameOf(kind));
    Hazard h(kind);
    h.goIn();
    h.insideFor(3);
    // The closing cutscene hides the cat, then the level brings it back elsewhere.
    h.catObject->setActive(false);
    h.frames(1, kStep);
    h.cat->warp(h.outside);
    h.stay(4);
    h.catObject->setActive(true);
    h.stay(6);
    EXPECT_FALSE(h.failed());
    EXPECT_FLOAT_EQ(h.remaining(), 5.0f);
    EXPECT_FALSE(h.light->activeSelf());
    // And the hazard still works afterwards.
    h.goIn();
    h.insideFor(5);
    EXPECT_TRUE(h.failed());
  }
}
