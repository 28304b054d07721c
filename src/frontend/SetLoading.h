#pragma once
#include <span>

// Whether the character selection leaves through the loading overlay.
enum class SetLoading { yes = 0, no = 1 };

inline std::span<const char* const> enumNamesOf(SetLoading*) {
  static constexpr const char* n[] = {"yes", "no"};
  return n;
}
