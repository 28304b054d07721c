// The build bakes each level's navigation mesh; a level started as the game starts it reads the
// bake instead of building, and what it reads is the mesh a build at load would have made.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "app/Runner.h"
#include "base/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/world/NavMeshSurface.h"

namespace fs = std::filesystem;

namespace {

struct LevelCase {
  int mode;
  int level;
};

// Collects from all root objects into one list. The pointers belong to the engine's objects and
// are valid only while those live.
std::vector<engine::NavMeshSurface*> activeSurfaces(const engine::Engine& e) {
  std::vector<engine::NavMeshSurface*> out;
  for (auto& r : e.roots()) r->getComponentsInChildren(out, false);
  return out;
}

}  // namespace

TEST(NavBake, EveryLevelStartsOnTheBuildsBakeAndItEqualsAFreshBuild) {
  const fs::path data = fs::path(testing::TempDir()) / ("navbake-" + std::to_string(::getpid()));
  std::vector<LevelCase> cases;
  // Two modes of 15 levels make 30 cases.
  for (int mode : {0, 1})
    for (int level = 1; level <= 15; ++level) cases.push_back({mode, level});
  for (const LevelCase& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " level " + std::to_string(c.level));
    std::error_code ec;
    // The cases share one data folder, so it is emptied each time to keep saved prefs from
    // carrying over.
    fs::remove_all(data, ec);
    RunOptions o;
    o.scene = "06_GamePlay";
    o.dataDir = data;
    o.offline = true;
    std::string error;
    auto e = createGameEngine(o, error);
    ASSERT_TRUE(e) << error;
    // Set after the engine exists but before the scene starts, so that the scene finds the wanted
    // mode and level when it starts.
    e->prefs().setInt(keys::SceneNumber, c.mode);
    e->prefs().setInt(keys::Level_Number, c.level);
    ASSERT_TRUE(startFirstScene(*e, o, error)) << error;
    e->frame(1.0 / 60);
    const auto surfaces = activeSurfaces(*e);
    ASSERT_FALSE(surfaces.empty());
    for (engine::NavMeshSurface* s : surfaces) {
      SCOPED_TRACE(s->object().path());
      ASSERT_NE(s->mesh(), nullptr);
      // Checked separately because a mesh built at load would also pass the comparison below.
      EXPECT_TRUE(s->loadedFromBake());
      std::string why;
      // Builds from the surface's own current input, and the serialized forms are compared so that
      // any difference in the stored data counts.
      const auto fresh = engine::NavMesh::build(s->collectInput(), why);
      ASSERT_NE(fresh, nullptr) << why;
      EXPECT_EQ(s->mesh()->serialize(), fresh->serialize());
    }
  }
  std::error_code ec;
  fs::remove_all(data, ec);
}
