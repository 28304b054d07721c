#pragma once
#include <cstdint>
#include <span>

// Whether SetAlpha also fades its list of custom meshes.
enum class ExtraMeshes : std::int32_t { NotUseable = 0, HaveExtraMeshes = 1 };

inline std::span<const char* const> enumNamesOf(ExtraMeshes*) {
  static constexpr const char* n[] = {"NotUseable", "HaveExtraMeshes"};
  return n;
}
