#pragma once
#include <cstdint>
#include <span>

// The shape GizmoObjects draws in the scene editor.
enum class Shape : std::int32_t { Cube = 0, Sphare = 1 };

inline std::span<const char* const> enumNamesOf(Shape*) {
  static constexpr const char* n[] = {"Cube", "Sphare"};
  return n;
}
