#pragma once
// The collision layers of the game's scenes (the level files in assets/levels/ use the same numbers).
// The cat's capsule has a layer of its own so hazard volumes can listen to it alone; the cat's
// rat sense is on another, so nothing that listens for the cat hears it twice.
namespace GameLayers {

inline constexpr int Cat = 8;
inline constexpr int CatSense = 9;
inline constexpr int Rat = 10;

}  // namespace GameLayers
