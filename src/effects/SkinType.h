#pragma once
#include <cstdint>
#include <span>

// Which renderers SetAlpha gathers: plain mesh renderers (0) or skinned ones (1).
enum class SkinType : std::int32_t { Mesh = 0, SkinMesh = 1 };

inline std::span<const char* const> enumNamesOf(SkinType*) {
  static constexpr const char* n[] = {"Mesh", "SkinMesh"};
  return n;
}
