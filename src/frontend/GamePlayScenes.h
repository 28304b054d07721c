#pragma once
#include <span>

// How the level selection picks its button container: always the first, or by saved mode.
enum class GamePlayScenes { Single = 0, Multiple = 1 };

inline std::span<const char* const> enumNamesOf(GamePlayScenes*) {
  static constexpr const char* n[] = {"Single", "Multiple"};
  return n;
}
