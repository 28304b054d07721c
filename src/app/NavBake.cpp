/*
 * Turns the walkable geometry of the scenes in the build order into navigation mesh files.
 * runNavBake sets up an engine with the game's types registered, lets bakeSceneNavMeshes collect
 * the finished bytes in memory, and writes files only once the whole bake has succeeded. File
 * names come from a fingerprint of the geometry, so an unchanged surface keeps its file name from
 * run to run, and a bake whose name did not come up this time can be deleted.
 */
#include "app/NavBake.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <system_error>

#include "effects/EffectTypes.h"
#include "game_types.h"
#include "platform/EngineTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/world/NavMeshBake.h"
#include "platform/world/NavMeshSurface.h"

namespace fs = std::filesystem;

bool bakeSceneNavMeshes(engine::Engine& e, std::vector<BakedNavMesh>& out, std::vector<std::string>& errors) {
  // The caller's list may already hold errors, so success means that none was added here, even by
  // a scene that did build.
  const std::size_t errorsBefore = errors.size();
  std::string err;
  if (!e.loadBuildOrder(err)) {
    errors.push_back(err);
    return false;
  }
  engine::SceneLoader loader(e);
  for (const std::string& scene : e.buildOrder()) {
    std::vector<std::unique_ptr<engine::SceneObject>> roots;
    // A failed scene is passed over instead of ending the run, so the errors of later scenes are
    // listed too.
    if (!loader.buildScene(scene, roots, errors)) continue;
    std::vector<engine::NavMeshSurface*> surfaces;
    for (auto& r : roots) r->getComponentsInChildren(surfaces, true);
    for (engine::NavMeshSurface* s : surfaces) {
      if (!s->bakedMesh.empty()) continue;  // baked into its own file at load
      const engine::NavMeshInput in = s->collectInput();
      const std::string where = scene + ":" + s->object().path();
      if (in.indices.empty()) continue;  // nothing walkable: no mesh at load either
      std::string why;
      auto mesh = engine::NavMesh::build(in, why);
      if (!mesh) {
        errors.push_back(where + ": " + why);
        continue;
      }
      // Surfaces with equal input share a print and so a name: they become one file, and the final
      // count can be lower than the number of surfaces baked.
      const std::uint64_t print = engine::fingerprint(in);
      out.push_back({engine::generatedBakeName(print), where, engine::bakedMeshBytes(*mesh, print)});
    }
  }
  return errors.size() == errorsBefore;
}

int runNavBake(const fs::path& assetDir, const fs::path& generatedDir) {
  engine::EngineOptions eo;
  eo.assetDir = assetDir;
  eo.generatedDir = generatedDir;
  engine::Engine e(eo);
  registerEngineTypes(e.types());
  registerGameTypes(e.types());
  registerGameSections(e);  // the gameplay scene reads its levels through them
  registerEffectStateHooks(e);
  std::vector<BakedNavMesh> baked;
  std::vector<std::string> errors;
  const bool ok = bakeSceneNavMeshes(e, baked, errors);
  for (auto& line : errors) std::fprintf(stderr, "bake-navmesh: %s\n", line.c_str());
  // Leaving before the first write keeps the earlier bakes in place when a scene fails.
  if (!ok) return 1;
  std::set<fs::path> kept;
  for (const BakedNavMesh& b : baked) {
    const fs::path file = generatedDir / b.name;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(b.bytes.data()), std::streamsize(b.bytes.size()));
    if (!f) {
      std::fprintf(stderr, "bake-navmesh: cannot write %s\n", file.string().c_str());
      return 1;
    }
    kept.insert(file);
  }
  // Bakes of geometry that is gone would only pile up.
  std::error_code ec;
  for (fs::directory_iterator it(generatedDir / "navmesh", ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".navmesh" && !kept.contains(it->path())) fs::remove(it->path(), ec);
  std::printf("bake-navmesh: %zu navigation meshes in %s\n", kept.size(), (generatedDir / "navmesh").string().c_str());
  return 0;
}
