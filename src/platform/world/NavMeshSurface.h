#pragma once
// Builds the navigation mesh of a level when the level's root becomes active, from the walkable
// geometry under it: the top face of every active BoxCollider whose object has a NavWalkable,
// minus every active NavObstacle. The last surface to become active is the one agents walk on.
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

  const NavMesh* mesh() const { return mesh_.get(); }
  // The geometry the mesh is built from, as it is now.
  NavMeshInput collectInput() const;
  // Builds again from the current geometry (a level whose boxes moved). False, logged, on failure.
  bool rebuild();

  void onActiveChanged(bool activeInHierarchy) override;
  void onDetach() override;

  static void describe(TypeInfo<NavMeshSurface>& t) {
    t.field("agentRadius", &NavMeshSurface::agentRadius)
        .field("agentHeight", &NavMeshSurface::agentHeight)
        .field("maxClimb", &NavMeshSurface::maxClimb)
        .field("maxSlope", &NavMeshSurface::maxSlope)
        .field("cellSize", &NavMeshSurface::cellSize);
  }

 private:
  std::unique_ptr<NavMesh> mesh_;
};

}  // namespace engine
