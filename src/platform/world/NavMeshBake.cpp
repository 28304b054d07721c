/*
 * Stores a navigation mesh behind a magic tag and a fingerprint of its input, and reads it back
 * only when both match. The caller computes the fingerprint once and uses it to name, write or
 * check a file. Failures come back as false or null with a reason in the error string.
 */
#include "platform/world/NavMeshBake.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

namespace {

constexpr char kMagic[8] = {'P', 'R', 'N', 'A', 'V', 'M', '1', '\n'};

struct Fnv {
  std::uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  // Hashes the object's raw bytes, so T must have no padding, whose contents could differ between
  // equal values.
  template <class T>
  void value(const T& v) {
    bytes(&v, sizeof v);
  }
};

}  // namespace

// The order of the values is part of the result: reordering them, or adding one, makes existing
// baked files count as out of date.
std::uint64_t fingerprint(const NavMeshInput& in) {
  Fnv f;
  for (const auto& v : in.vertices) f.value(v);
  for (int i : in.indices) f.value(i);
  f.bytes(in.areas.data(), in.areas.size());
  for (const auto& o : in.obstacles) {
    f.value(o.centre);
    f.value(o.halfExtents);
    f.value(o.yawDegrees);
  }
  const NavBuildSettings& s = in.settings;
  for (float x : {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.maxClimb, s.maxSlope}) f.value(x);
  return f.h;
}

std::string generatedBakeName(std::uint64_t print) {
  // Sixteen hex digits and the terminating null. A fingerprint of 255 gives
  // "navmesh/00000000000000ff.navmesh".
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(print));
  return std::string("navmesh/") + hex + ".navmesh";
}

std::vector<std::uint8_t> bakedMeshBytes(const NavMesh& mesh, std::uint64_t print) {
  const std::vector<std::uint8_t> body = mesh.serialize();
  // The tag and the fingerprint take 8 bytes each, so a 100-byte mesh makes a 116-byte file.
  std::vector<std::uint8_t> bytes(sizeof kMagic + sizeof print + body.size());
  std::memcpy(bytes.data(), kMagic, sizeof kMagic);
  std::memcpy(bytes.data() + sizeof kMagic, &print, sizeof print);  // little-endian on both targets
  // An empty vector may return a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (!body.empty()) std::memcpy(bytes.data() + sizeof kMagic + sizeof print, body.data(), body.size());
  return bytes;
}

bool writeBakedMesh(const std::filesystem::path& file, const NavMesh& mesh, std::uint64_t print, std::string& error) {
  const std::vector<std::uint8_t> bytes = bakedMeshBytes(mesh, print);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) {
    error = "writing " + file.string() + " failed";
    return false;
  }
  return true;
}

std::unique_ptr<NavMesh> readBakedMesh(const std::filesystem::path& file, std::uint64_t print, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + " does not exist";
    return nullptr;
  }
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  constexpr std::size_t header = sizeof kMagic + sizeof(std::uint64_t);
  // The size is tested first, so neither the tag comparison nor the fingerprint copy below reads
  // past a short file.
  if (bytes.size() < header || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    error = file.string() + " is not a baked navigation mesh (bad header)";
    return nullptr;
  }
  std::uint64_t stored = 0;
  std::memcpy(&stored, bytes.data() + sizeof kMagic, sizeof stored);
  // Checked before the mesh is decoded, so a stale file costs no deserializing.
  if (stored != print) {
    error = file.string() + " was baked from other geometry";
    return nullptr;
  }
  std::string why;
  auto mesh = NavMesh::deserialize(std::span(bytes).subspan(header), why);
  if (!mesh) error = file.string() + ": " + why;
  return mesh;
}

}  // namespace engine
