#pragma once
#include <span>

// The sound cues that other behaviours ask the sound controller to play.
enum class SoundsLocation { MainMenu = 0, GamePlayMusic, Pause, LevelComplete, LevelFail, pickup, ButtonSound, PlayBtnSoun, N_P_BtnSoun, Resume };

inline std::span<const char* const> enumNamesOf(SoundsLocation*) {
  static constexpr const char* n[] = {"MainMenu",  "GamePlayMusic", "Pause",       "LevelComplete", "LevelFail",
                                      "pickup",    "ButtonSound",   "PlayBtnSoun", "N_P_BtnSoun",   "Resume"};
  return n;
}
