// Story level 8 as it ships: every beam knows the cat's dying cry, and a beam that catches the
// cat is heard crying once.
#include <gtest/gtest.h>

#include <vector>

#include "characters/LaserDetection.h"
#include "gameplay/gameManager.h"
#include "levels/GameplayLevel.h"
#include "platform/audio/AudioSource.h"
#include "platform/world/Teleport.h"

namespace {

constexpr int kStoryLevel8 = 10;  // level index: three tutorials come first

class LaserDyingSound : public ::testing::TestWithParam<int> {};

TEST_P(LaserDyingSound, EveryBeamHasTheCryAndAHitPlaysIt) {
  levels_test::GameplayLevel g(GetParam(), kStoryLevel8);
  ASSERT_TRUE(g.ok());
  g.frames(2);
  std::vector<LaserDetection*> beams;
  g.root->getComponentsInChildren<LaserDetection>(beams, true);
  ASSERT_FALSE(beams.empty());
  for (LaserDetection* beam : beams) {
    SCOPED_TRACE(beam->object().path());
    ASSERT_NE(beam->CatDyingSound.get(), nullptr);
    EXPECT_EQ(beam->CatDyingSound->clip.path, "clips/cat_dying.wav");
  }

  engine::SceneObject* cat = gameManager::instance->Player.get();
  ASSERT_NE(cat, nullptr);
  const std::size_t before = g.trace.size();
  engine::teleport(*cat, {beams[0]->object().position().x, cat->position().y, beams[0]->object().position().z});
  g.frames(5);
  int cries = 0;
  for (std::size_t k = before; k < g.trace.size(); ++k)
    cries += g.trace[k].find("sound play") != std::string::npos && g.trace[k].find("clip=cat_dying") != std::string::npos;
  EXPECT_EQ(cries, 1) << g.tail();
}

INSTANTIATE_TEST_SUITE_P(BothModes, LaserDyingSound, ::testing::Values(0, 1),
                         [](const auto& info) { return "Mode" + std::to_string(info.param); });

}  // namespace
