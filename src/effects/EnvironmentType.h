#pragma once
#include <cstdint>
#include <span>

// The climate of a level: which scenery root FogController shows.
enum class EnvironmentType : std::int32_t { City = 0, Desert = 1, Subway = 2, Beach = 3 };

inline std::span<const char* const> enumNamesOf(EnvironmentType*) {
  static constexpr const char* n[] = {"City", "Desert", "Subway", "Beach"};
  return n;
}
