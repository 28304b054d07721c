#pragma once
#include <cstdint>
#include <span>

// Which reference set IKControl poses from.
enum class PlayerState : std::int32_t { Locomotion = 0, Aiming = 1 };

inline std::span<const char* const> enumNamesOf(PlayerState*) {
  static constexpr const char* n[] = {"Locomotion", "Aiming"};
  return n;
}
