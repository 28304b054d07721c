// The laser's delayed failure and the random stroll's mesh query.
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "characters/DeathHandling.h"
#include "characters/LaserDetection.h"
#include "characters/WanderAI.h"
#include "levels/LevelTestScene.h"
#include "platform/world/BoxCollider.h"
#include "platform/world/NavMeshSurface.h"
#include "platform/world/NavWalkable.h"

using leveltest::Scene;

TEST(LaserDetection, HitHidesEverythingAtOnceAndFailsTwoSecondsOfGameTimeLater) {
  for (double pause : {0.0, 1.0}) {
    SCOPED_TRACE(pause);
    Scene s;
    auto* death = s.engine.createObject("Death")->addComponent<DeathHandling>();
    death->PlayerCat = s.obj("PlayerCat", true);
    death->DyingCat = s.obj("DyingCat", false);
    auto* laser = s.engine.createObject("Beam")->addComponent<LaserDetection>();
    laser->CatControls = s.obj("CatControls", true);
    laser->CatDyingSound = s.source("Dying");
    s.frames(1);  // DeathHandling registers when it starts
    s.log.clear();

    const double hitAt = s.engine.time().gameTime();
    const double hitReal = s.engine.time().realTime();
    death->PlayerCat->setPosition({3, 0, 12});
    death->PlayerCat->setEulerAngles({0, 90, 0});
    laser->onTriggerEnter(*s.body("Animal"));
    EXPECT_EQ(s.log, (std::vector<std::string>{"CatControls off", "hud off", "PlayerCat off", "DyingCat on"}));
    // The dying cat takes the cat's place, so the hit shows where it happened.
    EXPECT_LT(glm::length(death->DyingCat->position() - engine::Vec3(3, 0, 12)), 1e-4f);
    EXPECT_NEAR(glm::dot(death->DyingCat->forward(), engine::Vec3(1, 0, 0)), 1.0f, 1e-4f);
    EXPECT_EQ(s.traced("sound play /Dying").size(), 1u);
    if (pause > 0) {
      s.engine.time().setTimeScale(0);
      s.seconds(pause);
      s.engine.time().setTimeScale(1);
    }
    laser->onTriggerEnter(*s.body("Animal"));  // a second touch during the wait changes nothing
    s.seconds(2.0 - 2 * Scene::kFrame);
    EXPECT_EQ(s.gm->gameStatus, GameStatus::GamePlaying);
    s.seconds(3 * Scene::kFrame);
    EXPECT_EQ(s.gm->gameStatus, GameStatus::GameOver);
    const auto failed = s.traced("log Level Failed");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NEAR(failed[0].game - hitAt, 2.0, Scene::kFrame);
    EXPECT_NEAR(failed[0].real - hitReal, 2.0 + pause, Scene::kFrame);
    s.seconds(3);
    EXPECT_EQ(s.traced("log LaserHit").size(), 1u);
    EXPECT_EQ(s.gm->FailReason, "Hit by a laser!");
  }
}

TEST(WanderAI, RandomNavSphereFallsBackToTheOriginWithNoMeshPointInRange) {
  Scene s;
  auto* level = s.engine.createObject("Level");
  level->setActive(false);
  auto* floorObject = s.engine.createObject("Floor", level);
  floorObject->setPosition({0, -0.5f, 0});
  floorObject->addComponent<engine::BoxCollider>()->size = {10, 1, 10};
  floorObject->addComponent<engine::NavWalkable>();
  auto* surface = level->addComponent<engine::NavMeshSurface>();
  level->setActive(true);
  ASSERT_NE(surface->mesh(), nullptr);

  // 50 m from a 10 m floor, a 2 m search finds nothing: the walker stays where it is.
  const engine::Vec3 far(50, 0, 0);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(WanderAI::RandomNavSphere(s.engine, far, 2.0f, -1), far);

  // Over the floor it lands on the mesh: within dist of a point within dist of the origin.
  const engine::Vec3 p = WanderAI::RandomNavSphere(s.engine, {0, 0, 0}, 1.0f, -1);
  EXPECT_LE(glm::distance(p, engine::Vec3(0)), 2.0f);
  EXPECT_NE(p, engine::Vec3(0));
}
