#pragma once
// The level scripts' shared steps that need the level's own behaviours.

namespace levels {

// Starts the meow player's PlayMeowSound: the cat meows 3 seconds later.
void startMeow(const char* caller);
// Shows the instruction bar, then starts the meow.
void barAndMeow(const char* caller);

}  // namespace levels
