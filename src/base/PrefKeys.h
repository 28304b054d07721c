#pragma once
// Every saved-preference key of the game, in one table; no other file spells a key.
// Ints unless marked float; a missing key reads 0. Booleans are ints: 1 yes, 0 (or missing) no.
#include <string>

namespace keys {

inline constexpr const char* Level_Number = "Level_Number";        // level number (from 1) the gameplay scene plays next
inline constexpr const char* Level_Completed = "Level_Completed";  // unlock frontier of the rewarded unlock
inline constexpr const char* SceneNumber = "SceneNumber";          // selected mode
inline constexpr const char* Cash = "Cash";                        // coin balance
inline constexpr const char* EquipedItem = "EquipedItem";          // character chosen in character selection
inline constexpr const char* EquipeItem = "EquipeItem";            // item equipped in the item store panel
inline constexpr const char* CurrentItem = "CurrentItem";          // written with EquipeItem; nothing reads it
inline constexpr const char* Speed = "Speed";                      // float: speed stat of the chosen character
inline constexpr const char* Music = "Music";                      // music on
inline constexpr const char* Sound = "Sound";                      // sound effects on
inline constexpr const char* Vibration = "Vibration";              // vibration on
inline constexpr const char* FirstTime = "FirstTime";              // first-run defaults written
inline constexpr const char* G_Sound = "G_Sound";                  // float: sound slider position
inline constexpr const char* G_Music = "G_Music";                  // float: music slider position
inline constexpr const char* ShowAdOnGameplay = "ShowAdOnGameplay";  // next gameplay start may show its interstitial
inline constexpr const char* FirstPlay = "FirstPlay";              // a gameplay scene was created once
inline constexpr const char* Privacy = "Privacy";                  // privacy policy accepted
inline constexpr const char* Consent = "Consent";                  // the one-time notice panel was shown
inline constexpr const char* RateUsDone = "RateUsDone";            // the rate-us link was followed
inline constexpr const char* Demo = "Demo";                        // the demo was finished
inline constexpr const char* CarTutorial = "CarTutorial";          // the first tutorial overlay was shown
inline constexpr const char* RoboTutorial = "RoboTutorial";        // the robot tutorial overlay was shown
inline constexpr const char* TextSize = "TextSize";                // widget text size in percent: 100, 125 or 150 (else 100)
inline constexpr const char* Subtitles = "Subtitles";              // captions for the hazards' sounds and the meow
inline constexpr const char* HazardShapes = "HazardShapes";        // patterns on hazard marks and beams, not colour alone
inline constexpr const char* ReducedMotion = "ReducedMotion";      // no shaking tweens, the others slower

// "levels_" + mode + "_" + level index: 1 when that level of that mode is unlocked.
inline std::string levelUnlocked(int mode, int levelIndex) {
  return "levels_" + std::to_string(mode) + "_" + std::to_string(levelIndex);
}
// "levels_done_" + mode + "_" + level index: 1 once that level was completed (its star in the
// level selection); a Retry that takes the completion back takes it back too.
inline std::string levelFinished(int mode, int levelIndex) {
  return "levels_done_" + std::to_string(mode) + "_" + std::to_string(levelIndex);
}
// "BuyItem_" + index: 1 when that character (or store item) is owned.
inline std::string boughtItem(int index) { return "BuyItem_" + std::to_string(index); }
// The character index alone, written after a purchase; nothing reads it.
inline std::string purchasedIndex(int index) { return std::to_string(index); }

}  // namespace keys
