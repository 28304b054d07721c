/*
 * Defines a two-way choice and a name table indexed by the enumerator's value.
 */
#pragma once
#include <cstdint>
#include <span>

// Which way SetAlpha fades.
enum class FadeType : std::int32_t { FadeIn = 0, FadeOut = 1 };

inline std::span<const char* const> enumNamesOf(FadeType*) {
  static constexpr const char* n[] = {"FadeIn", "FadeOut"};
  return n;
}
