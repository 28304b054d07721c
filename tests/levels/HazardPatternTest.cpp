// Hazard shapes: the drones' spots and the laser beams carry a pattern while the player asks
// for it, so a calm spot, an alarm and a beam differ in shape as well as in colour.
#include <gtest/gtest.h>

#include "GameplayLevel.h"
#include "base/PrefKeys.h"
#include "platform/render/LineRenderer.h"

namespace {

using levels_test::GameplayLevel;

TEST(HazardShapes, DroneSpotsShowTheirPatternOnlyWithTheSettingOn) {
  GameplayLevel level(0, 12);  // level 13: two drones
  ASSERT_TRUE(level.ok());
  level.frames(3);
  auto* calm = level.root->findPath("Drones/Drone1/Spot/Pattern");
  auto* alarm = level.root->findPath("Drones/Drone1/WarningLight/AlarmSpot/Pattern");
  ASSERT_TRUE(calm && alarm);
  EXPECT_FALSE(calm->activeInHierarchy());
  level.e->prefs().setInt(keys::HazardShapes, 1);
  level.frames(1);
  EXPECT_TRUE(calm->activeInHierarchy());
  // The alarm's pattern waits for the alarm: shown with its spot when the drone sees the cat.
  EXPECT_FALSE(alarm->activeInHierarchy());
  level.root->findPath("Drones/Drone1/WarningLight")->setActive(true);
  level.frames(1);
  EXPECT_TRUE(alarm->activeInHierarchy());
  level.e->prefs().setInt(keys::HazardShapes, 0);
  level.frames(1);
  EXPECT_FALSE(calm->activeInHierarchy());
  EXPECT_FALSE(alarm->activeInHierarchy());
}

TEST(HazardShapes, ALaserBeamGetsADashedCoreAlongTheWholeBeam) {
  GameplayLevel level(0, 10);  // level 11: the crossing lasers
  ASSERT_TRUE(level.ok());
  level.e->prefs().setInt(keys::HazardShapes, 1);
  level.frames(3);
  auto* emitter = level.root->findPath("CrossingLines/Laser0Emitter");
  ASSERT_TRUE(emitter);
  auto* pattern = emitter->findPath("Pattern");
  ASSERT_TRUE(pattern && pattern->activeInHierarchy());
  const auto* beam = emitter->getComponent<engine::LineRenderer>();
  const auto* dashes = pattern->getComponent<engine::LineRenderer>();
  ASSERT_TRUE(beam && dashes);
  EXPECT_GT(dashes->dashLength, 0.0f);
  ASSERT_EQ(dashes->positionCount(), 2u);
  for (std::size_t i = 0; i < 2; ++i) EXPECT_LT(glm::length(dashes->position(i) - beam->position(i)), 1e-4f) << i;
}

}  // namespace
