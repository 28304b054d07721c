/*
 * Turns the boxes under a level's root into navigation input and obtains a mesh for it, from a
 * baked file if one matches, else by building. Activation runs rebuild(), which first detaches
 * agents from the old mesh, then replaces it and registers the surface with the navigation system
 * again. The fingerprint of the collected input decides whether a baked file still fits. bake()
 * takes the same input but only writes a file, leaving the current mesh and the agents alone.
 */
#include "platform/world/NavMeshSurface.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/world/BoxCollider.h"
#include "platform/world/NavMeshBake.h"
#include "platform/world/NavObstacle.h"
#include "platform/world/NavWalkable.h"
#include "platform/world/NavigationSystem.h"

namespace engine {

namespace {

// Yaw is measured from +Z towards +X: a forward of (0, 0, 1) gives 0 degrees and (1, 0, 0) gives
// 90.
float yawOf(const SceneObject& o) {
  const Vec3 f = o.forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

void addTopFace(NavMeshInput& in, const BoxCollider& box, int area) {
  const SceneObject& o = box.object();
  const Vec3 h = box.size * 0.5f;
  const float y = box.center.y + h.y;
  const Vec3 c = box.center;
  Vec3 p[4] = {o.transformPoint({c.x - h.x, y, c.z - h.z}), o.transformPoint({c.x + h.x, y, c.z - h.z}),
               o.transformPoint({c.x + h.x, y, c.z + h.z}), o.transformPoint({c.x - h.x, y, c.z + h.z})};
  Vec3 n = glm::cross(p[2] - p[0], p[1] - p[0]);
  // Normalizing makes this a test of tilt, not of box size: it rejects faces within about 0.06
  // degrees of vertical.
  if (std::abs(glm::normalize(n).y) < 1e-3f) return;  // a box on its side has no top to walk on
  const int base = static_cast<int>(in.vertices.size());
  in.vertices.insert(in.vertices.end(), {p[0], p[1], p[2], p[3]});
  // The builder walks only faces whose (b - a) x (c - a) points up.
  if (n.y > 0)
    in.indices.insert(in.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  else
    in.indices.insert(in.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  // Clamped before use because the cast alone would turn -1 into 255. There is one area entry per
  // triangle, hence two for the face.
  const auto a = static_cast<std::uint8_t>(std::clamp(area, 0, kNavAreaCount - 1));
  in.areas.insert(in.areas.end(), {a, a});
}

// Components under `o` that are active below `o`, whatever is above it: the geometry the surface
// sees once it is active, so the build's bake of a level that waits inactive matches its load.
template <class T>
void collectActiveUnder(const SceneObject& o, std::vector<T*>& out) {
  // The starting object's own active flag is not tested, while an inactive child cuts off its
  // whole branch.
  for (T* c : o.getComponents<T>()) out.push_back(c);
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (const SceneObject* ch = o.child(i); ch->activeSelf()) collectActiveUnder(*ch, out);
}

}  // namespace

NavMeshInput NavMeshSurface::collectInput() const {
  NavMeshInput in;
  in.settings.cellSize = cellSize;
  in.settings.agentRadius = agentRadius;
  in.settings.agentHeight = agentHeight;
  in.settings.maxClimb = maxClimb;
  in.settings.maxSlope = maxSlope;

  std::vector<BoxCollider*> boxes;
  collectActiveUnder(object(), boxes);
  for (BoxCollider* b : boxes)
    if (auto* w = b->object().getComponent<NavWalkable>()) {
      // Only warns; addTopFace() does the clamping.
      if (w->area < 0 || w->area >= kNavAreaCount)
        logWarning("NavWalkable on " + b->object().path() + ": area " + std::to_string(w->area) +
                   " is outside 0.." + std::to_string(kNavAreaCount - 1) + "; clamped");
      addTopFace(in, *b, w->area);
    }

  std::vector<NavObstacle*> obstacles;
  collectActiveUnder(object(), obstacles);
  for (NavObstacle* ob : obstacles) {
    const SceneObject& o = ob->object();
    // With fromCollider set but no BoxCollider present, the obstacle's own center and size are
    // used.
    const BoxCollider* box = ob->fromCollider ? o.getComponent<BoxCollider>() : nullptr;
    const Vec3 centre = box ? box->center : ob->center;
    const Vec3 size = box ? box->size : ob->size;
    NavObstacleBox nb;
    nb.centre = o.transformPoint(centre);
    // A mirrored scale is negative, and abs keeps the extents positive: size (2, 1, 4) with scale
    // (-1, 1, 0.5) gives half extents (1, 0.5, 1).
    nb.halfExtents = glm::abs(size * o.lossyScale()) * 0.5f;
    nb.yawDegrees = yawOf(o);
    in.obstacles.push_back(nb);
  }
  return in;
}

std::filesystem::path NavMeshSurface::bakedPath() const { return engine().options().assetDir / bakedMesh; }

bool NavMeshSurface::rebuild() {
  auto* sys = engine().system<NavigationSystem>();
  // Must come before mesh_ is reset, since the crowd may still be walking on the mesh that the
  // reset frees.
  if (sys) sys->surfaceMeshChanging(*this);
  const NavMeshInput in = collectInput();
  const std::uint64_t print = fingerprint(in);
  fromBake_ = false;
  mesh_.reset();
  std::string why;
  // A set bakedMesh path takes precedence: the generated folder is then not searched, even when
  // the file is missing or stale.
  if (!bakedMesh.empty()) {
    mesh_ = readBakedMesh(bakedPath(), print, why);
  } else if (const auto& generated = engine().options().generatedDir; !generated.empty()) {
    // Baked by the build; a miss (a level changed since, a build that could not bake) is built here.
    std::string miss;
    mesh_ = readBakedMesh(generated / generatedBakeName(print), print, miss);
  }
  fromBake_ = mesh_ != nullptr;
  if (!mesh_) {
    std::string error;
    const auto t0 = std::chrono::steady_clock::now();
    // Without walkable faces the build is skipped, and the warning below gives that as the reason.
    mesh_ = in.indices.empty() ? nullptr : NavMesh::build(in, error);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (!mesh_) {
      logWarning("NavMeshSurface on " + object().path() + ": no navigation mesh: " +
                 (in.indices.empty() ? std::string("no active BoxCollider with a NavWalkable under it") : error));
    } else if (!bakedMesh.empty()) {
      std::string wrote;
      const bool written = writeBakedMesh(bakedPath(), *mesh_, print, wrote);
      logInfo("NavMeshSurface on " + object().path() + ": " + why + "; built" +
              (written ? ", baked into " + bakedMesh : ", not baked: " + wrote));
      logDebug("NavMeshSurface on " + object().path() + ": navigation mesh built in " + std::to_string(int(ms)) + " ms");
    } else if (ms > 30.0) {
      logDebug("NavMeshSurface on " + object().path() + ": navigation mesh took " + std::to_string(int(ms)) +
               " ms to build; set bakedMesh to bake it");
    }
  }
  // Registering again moves this surface to the newest place, so its mesh is bound if it has one.
  // After a failed build the system falls back to an earlier surface. An inactive surface keeps
  // its new mesh unbound.
  if (sys && object().activeInHierarchy()) sys->surfaceActive(*this, true);
  return mesh_ != nullptr;
}

bool NavMeshSurface::bake(std::string& error) {
  const NavMeshInput in = collectInput();
  if (bakedMesh.empty()) {
    error = "NavMeshSurface on " + object().path() + " has no bakedMesh path";
    return false;
  }
  auto mesh = NavMesh::build(in, error);
  return mesh && writeBakedMesh(bakedPath(), *mesh, fingerprint(in), error);
}

void NavMeshSurface::onActiveChanged(bool active) {
  if (active) {
    // Built on each activation: a level's boxes may have changed while it was inactive.
    navigationOf(engine());
    // rebuild() only looks the navigation system up, so the call above has to create it first;
    // otherwise the first surface's mesh would never be bound.
    rebuild();
  } else if (auto* sys = engine().system<NavigationSystem>()) {
    sys->surfaceActive(*this, false);
  }
}

void NavMeshSurface::onDetach() {
  if (auto* sys = engine().system<NavigationSystem>()) {
    // Agents leave the mesh before this component goes; the next call then drops the surface from
    // the list and binds the newest remaining one that has a mesh.
    sys->surfaceMeshChanging(*this);
    sys->surfaceActive(*this, false);
  }
}

}  // namespace engine
