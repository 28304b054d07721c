#pragma once
// The build bakes every navigation mesh of the game's scenes into the generated folder, so a
// level read at start-up does not spend its first frames in Recast.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

struct BakedNavMesh {
  std::string name;                 // relative to the generated folder, named by its geometry
  std::string surface;              // scene and object path, for messages
  std::vector<std::uint8_t> bytes;  // the file's contents
};

// Builds each scene of the build order as the game's loader does and bakes every navigation
// surface in it, active or waiting to be. False with the errors when a scene or a build failed.
bool bakeSceneNavMeshes(engine::Engine& engine, std::vector<BakedNavMesh>& out, std::vector<std::string>& errors);

// `pawruins bake-navmesh`: writes the bakes under `generatedDir` and removes bakes of geometry
// that no scene has any more. Returns the exit code.
int runNavBake(const std::filesystem::path& assetDir, const std::filesystem::path& generatedDir);
