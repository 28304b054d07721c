#pragma once

namespace engine {

class Engine;
class FreeLookRig;

// Moves the object of a follow camera rig onto its orbit and turns it to face the target
// (after the frame's behaviours, before drawing). A rig without a target stays where it is.
void placeRig(FreeLookRig& rig);
void placeRigs(Engine& engine);

}  // namespace engine
