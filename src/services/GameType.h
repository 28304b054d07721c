#pragma once
#include <span>

// Decides the name of the level events ("Level" for 3D, "Scene" for 2D).
enum class GameType : int { Game2D = 0, Game3D = 1 };

inline std::span<const char* const> enumNamesOf(GameType*) {
  static constexpr const char* n[] = {"Game2D", "Game3D"};
  return n;
}
