#pragma once

namespace assetgen {

class AssetOutput;

// One-shot clips: UI clicks, pickups, jingles and the cat's and rat's voices.
void generateSoundEffects(AssetOutput& out);

}  // namespace assetgen
