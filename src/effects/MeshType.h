/*
 * Defines a two-way choice and a name table indexed by the enumerator's value.
 */
#pragma once
#include <cstdint>
#include <span>

// Which renderer Emission makes glow.
enum class MeshType : std::int32_t { skinMesh = 0, Mesh = 1 };

inline std::span<const char* const> enumNamesOf(MeshType*) {
  static constexpr const char* n[] = {"skinMesh", "Mesh"};
  return n;
}
