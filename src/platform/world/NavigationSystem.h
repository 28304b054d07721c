#pragma once
// Moves navigation agents on the active level's mesh in the frame phase, in scaled time (a time
// scale of 0 freezes them). One mesh is active at a time: that of the NavMeshSurface that became
// active last and still is. Agents without a mesh wait and join when one is bound.
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavMesh.h"

namespace engine {

class NavAgent;
class NavMeshSurface;

class NavigationSystem : public EngineSystem {
 public:
  ~NavigationSystem() override;

  void surfaceActive(NavMeshSurface& s, bool active);
  // A surface's mesh is about to change or go: agents leave it first.
  void surfaceMeshChanging(NavMeshSurface& s);
  void attach(NavAgent& a);
  void detach(NavAgent& a);

  const NavMesh* mesh() const { return bound_; }
  NavCrowd* crowd() { return crowd_.get(); }

  void navigation(float dt) override;
  Share share() const override { return Share::Navigation; }

 private:
  void rebind();
  void join(NavAgent& a);

  std::vector<NavMeshSurface*> surfaces_;  // active, in activation order
  std::vector<NavAgent*> agents_;
  const NavMesh* bound_ = nullptr;
  std::unique_ptr<NavCrowd> crowd_;
};

// The engine's navigation system, added the first time it is needed.
NavigationSystem& navigationOf(Engine& engine);

}  // namespace engine
