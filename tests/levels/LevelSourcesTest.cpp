// Every level of every mode plays what its own file says: the objective and cutscene line its
// handler writes, its timer, its story text and where the cat starts.
#include <gtest/gtest.h>

#include "gameplay/gameManager.h"
#include "levels/GameplayLevel.h"
#include "levels/LevelSourceFiles.h"
#include "platform/ui/Widgets.h"

namespace {

struct LevelCase {
  int mode, index;
};

std::vector<LevelCase> allLevels() {
  std::vector<LevelCase> v;
  const auto& list = levels_test::levelSourceList();
  for (int m = 0; m < int(list.modes.size()); ++m)
    for (int i = 0; i < int(list.levels.size()); ++i) v.push_back({m, i});
  return v;
}

class LevelSources : public ::testing::TestWithParam<LevelCase> {};

TEST(LevelSourceList, NamesModesAndLevels) {
  const auto& list = levels_test::levelSourceList();
  EXPECT_FALSE(list.modes.empty());
  EXPECT_FALSE(list.levels.empty());
}

TEST_P(LevelSources, TheLevelPlaysWhatItsFileSays) {
  const auto [mode, index] = GetParam();
  const nlohmann::json source = levels_test::levelSource(index);
  ASSERT_TRUE(source.is_object());
  levels_test::GameplayLevel level(mode, index);
  ASSERT_TRUE(level.ok());
  level.frames(2);  // the controller's start, then the handler's in the level it shows
  gameManager* gm = gameManager::instance.get();
  ASSERT_NE(gm, nullptr);
  ASSERT_EQ(gm->LevelNumber, index);
  ASSERT_EQ(gm->AllLevelsData.size(), levels_test::levelSourceList().levels.size());
  EXPECT_TRUE(level.root->activeSelf()) << "the level's own root is the one shown";

  // Timer: null is no timer; otherwise the clock starts from the limit.
  const auto& record = gm->AllLevelsData[index];
  const auto& limit = source["timeLimit"];
  EXPECT_EQ(record.IfLevelConsistTime, !limit.is_null());
  if (!limit.is_null()) {
    EXPECT_FLOAT_EQ(record.LevelsTime, limit.get<float>());
    EXPECT_NEAR(gm->gameTime, limit.get<float>(), 2 * levels_test::GameplayLevel::kFrame + 1e-4);
  }
  EXPECT_EQ(record.ClimateNum, source["climate"].get<int>());
  EXPECT_EQ(gm->objective_text, source["story"].get<std::string>());

  // Texts: a desktop run starts with the keyboard, so a per-device objective shows its keyboard words.
  const auto& objective = source["objective"];
  if (!objective.is_null()) {
    const std::string expected = objective.is_object() ? objective.value("keyboard", objective["touch"].get<std::string>())
                                                       : objective.get<std::string>();
    ASSERT_NE(gm->Gameplay_Instruction_Text.get(), nullptr);
    EXPECT_EQ(gm->Gameplay_Instruction_Text->text, expected);
  }
  if (source.contains("cutsceneLine")) {
    ASSERT_NE(gm->CutScene_Instruction_Text.get(), nullptr);
    EXPECT_EQ(gm->CutScene_Instruction_Text->text, source["cutsceneLine"].get<std::string>());
  }

  // Start: the mode's own pose when it has one, else the level's; the cat stands on it, facing its way.
  const std::string modeName = levels_test::levelSourceList().modes[mode];
  const auto& modeSource = source["modes"][modeName];
  const auto& start = modeSource.contains("start") ? modeSource["start"] : source["start"];
  const auto p = start["position"].get<std::vector<float>>();
  const auto r = start.value("rotation", std::vector<float>{0, 0, 0});
  engine::SceneObject* marker = record.LevelsPosition.get();
  ASSERT_NE(marker, nullptr);
  engine::SceneObject pose(*level.e, "pose");
  pose.setLocalEulerAngles(engine::Vec3(r[0], r[1], r[2]));
  EXPECT_NEAR(glm::distance(marker->position(), engine::Vec3(p[0], p[1], p[2])), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(marker->forward(), pose.forward()), 0.0f, 1e-4f);
  engine::SceneObject* cat = gm->Player.get();
  ASSERT_NE(cat, nullptr);
  EXPECT_NEAR(cat->position().x, p[0], 0.05f);
  EXPECT_NEAR(cat->position().z, p[2], 0.05f);
  EXPECT_NEAR(cat->position().y, p[1], 0.25f);  // it may have begun to settle on the ground
  EXPECT_NEAR(glm::distance(cat->forward(), pose.forward()), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelSources, ::testing::ValuesIn(allLevels()),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                           return "Mode" + std::to_string(info.param.mode) + "_Level" + std::to_string(info.param.index + 1);
                         });

}  // namespace
