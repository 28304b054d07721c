#pragma once
#include <span>

// The visibility last asked for a banner or medium rectangle, applied again on every load.
enum class AdStatus : int { Show = 0, Hide = 1 };

inline std::span<const char* const> enumNamesOf(AdStatus*) {
  static constexpr const char* n[] = {"Show", "Hide"};
  return n;
}
