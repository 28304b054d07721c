#pragma once
// Baked navigation meshes: the mesh bytes with a fingerprint of the geometry they were built
// from, so a level whose boxes changed since is noticed and built again.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshInput.h"

namespace engine {

// FNV-1a over every number of the input, settings included.
std::uint64_t fingerprint(const NavMeshInput& input);

// Where the build bakes the mesh of geometry with this fingerprint, relative to the generated
// folder ("navmesh/0123456789abcdef.navmesh"): named by what it was built from, so a level
// changed since the build finds no file and is built at load.
std::string generatedBakeName(std::uint64_t print);

// The file's bytes: a header, the fingerprint, the mesh.
std::vector<std::uint8_t> bakedMeshBytes(const NavMesh& mesh, std::uint64_t print);
// Writes mesh + fingerprint to `file`. False with the reason in `error`.
bool writeBakedMesh(const std::filesystem::path& file, const NavMesh& mesh, std::uint64_t print, std::string& error);
// The mesh in `file` if it was baked from geometry with this fingerprint; otherwise null and
// `error` says why (missing, damaged, or made from other geometry).
std::unique_ptr<NavMesh> readBakedMesh(const std::filesystem::path& file, std::uint64_t print, std::string& error);

}  // namespace engine
