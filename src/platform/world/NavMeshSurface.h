#pragma once
// Builds the navigation mesh of a level when the level's root becomes active, from the walkable
// geometry under it: the top face of every active BoxCollider whose object has a NavWalkable,
// minus every active NavObstacle. The last surface to become active is the one agents walk on.
//
// A 100 m level at the default cell size takes over 30 ms to build, a visible hitch at load. Set
// `bakedMesh` (an asset path next to the level, e.g. "scenes/06_GamePlay.navmesh") and the mesh is
// read from that file when it was baked from the same geometry. When the file is missing or out of
// date the mesh is built at load, and written to the file when the asset folder is writable, so
// the next load reads it; the log says which happened. Without `bakedMesh` the mesh is read from
// the generated folder when the build baked this geometry there (`pawruins bake-navmesh`).
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshInput.h"

namespace engine {

class NavMeshSurface : public Component {
 public:
  float agentRadius = 0.4f;
  float agentHeight = 1.0f;
  float maxClimb = 0.4f;
  float maxSlope = 45.0f;  // degrees
  float cellSize = 0.3f;   // m; smaller is finer and slower to build
  std::string bakedMesh;   // asset path of the baked mesh; empty: always built at load

  const NavMesh* mesh() const { return mesh_.get(); }
  // The geometry the mesh is built from, as it is now.
  NavMeshInput collectInput() const;
  // Builds again from the current geometry (a level whose boxes moved). False, logged, on failure.
  bool rebuild();
  // Builds from the current geometry and writes the baked file. False, with why, on failure.
  bool bake(std::string& error);
  bool loadedFromBake() const { return fromBake_; }

  void onActiveChanged(bool activeInHierarchy) override;
  void onDetach() override;

  static void describe(TypeInfo<NavMeshSurface>& t) {
    t.field("agentRadius", &NavMeshSurface::agentRadius)
        .field("agentHeight", &NavMeshSurface::agentHeight)
        .field("maxClimb", &NavMeshSurface::maxClimb)
        .field("maxSlope", &NavMeshSurface::maxSlope)
        .field("cellSize", &NavMeshSurface::cellSize)
        .field("bakedMesh", &NavMeshSurface::bakedMesh);
  }

 private:
  std::filesystem::path bakedPath() const;
  std::unique_ptr<NavMesh> mesh_;
  bool fromBake_ = false;
};

}  // namespace engine
