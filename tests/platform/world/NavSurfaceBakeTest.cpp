// Baked navigation meshes are used only while the level's geometry is what they were baked from.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "WorldTestScene.h"
#include "platform/world/NavMeshSurface.h"
#include "platform/world/NavObstacle.h"
#include "platform/world/NavQuery.h"
#include "platform/world/NavWalkable.h"

namespace fs = std::filesystem;

namespace {

struct TempDir {
  TempDir() : path(fs::temp_directory_path() / ("world-bake-" + std::to_string(::getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
  fs::path path;
};

}  // namespace

TEST(NavSurfaceBake, ReadWhileTheGeometryMatchesBuiltAndRewrittenOtherwise) {
  TempDir dir;
  testing_support::TestEngine t(dir.path.string());
  registerWorldTypes(t.engine.types());
  std::vector<std::string> traced;
  t.engine.trace().setCapture([&](const std::string& l) { traced.push_back(l.substr(l.find("] ") + 2)); });
  auto* root = t.engine.createObject("Level");
  root->setActive(false);
  auto* floor = t.engine.createObject("Floor", root);
  floor->setPosition({0, -0.5f, 0});
  floor->addComponent<engine::BoxCollider>()->size = {20, 1, 20};
  floor->addComponent<engine::NavWalkable>();
  auto* wall = t.engine.createObject("Wall", root);
  wall->setPosition({0, 1, 0});
  wall->addComponent<engine::BoxCollider>()->size = {10, 2, 1};
  wall->addComponent<engine::NavObstacle>();
  auto* surface = root->addComponent<engine::NavMeshSurface>();
  surface->bakedMesh = "level.navmesh";
  const fs::path file = dir.path / "level.navmesh";

  auto reactivate = [&] {
    root->setActive(false);
    root->setActive(true);
  };
  // The wall's middle is carved out: nothing walkable within 0.3 m of (0, 0, 0) while it stands.
  auto wallStands = [&] { return !engine::NavQuery::samplePosition(t.engine, {0, 0, 0}, 0.3f).found; };

  root->setActive(true);
  EXPECT_FALSE(surface->loadedFromBake());  // no file yet: built, then baked
  EXPECT_TRUE(fs::exists(file));
  EXPECT_TRUE(wallStands());

  reactivate();
  EXPECT_TRUE(surface->loadedFromBake());
  EXPECT_TRUE(wallStands());

  // The wall moved away: the bake is stale, so the mesh is built from the new geometry.
  root->setActive(false);
  wall->setPosition({0, 1, 8});
  root->setActive(true);
  EXPECT_FALSE(surface->loadedFromBake());
  EXPECT_FALSE(wallStands());
  reactivate();
  EXPECT_TRUE(surface->loadedFromBake());  // rewritten for the new geometry
  EXPECT_FALSE(wallStands());

  // A damaged file is not trusted.
  fs::resize_file(file, 12);
  reactivate();
  EXPECT_FALSE(surface->loadedFromBake());
  EXPECT_NE(surface->mesh(), nullptr);

  // Each build is reported, but how long it took depends on the machine: not in the trace.
  int builds = 0;
  for (const auto& l : traced) {
    EXPECT_EQ(l.find(" ms"), std::string::npos) << l;
    builds += l.find("; built, baked into level.navmesh") != std::string::npos;
  }
  EXPECT_EQ(builds, 3);  // no file, the moved wall, the damaged file
}
