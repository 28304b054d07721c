#pragma once
#include <cstdint>
#include <span>

// Which tutorial a LevelHandler container holds.
enum class Level : std::int32_t { Tutorial1 = 0, Tutorial2 = 1, Tutorial3 = 2 };

inline std::span<const char* const> enumNamesOf(Level*) {
  static constexpr const char* n[] = {"Tutorial1", "Tutorial2", "Tutorial3"};
  return n;
}
