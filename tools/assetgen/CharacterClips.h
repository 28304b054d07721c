#pragma once

namespace assetgen {

class AssetOutput;

// The clips of the skinned characters (cat, rat, guide robot): idle, gaits, jump, landing and
// the poses the cutscenes and hits show, as bone rotations sampled from gait curves.
void generateCharacterClips(AssetOutput& out);

}  // namespace assetgen
