#pragma once
#include <span>

// The gameplay controller's state; outcome calls are honoured only in GamePlaying.
enum class GameStatus { Start = 0, GamePlaying = 1, Pause = 2, GameOver = 3, LevelComplete = 4 };

inline std::span<const char* const> enumNamesOf(GameStatus*) {
  static constexpr const char* n[] = {"Start", "GamePlaying", "Pause", "GameOver", "LevelComplete"};
  return n;
}
