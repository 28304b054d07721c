#pragma once

namespace assetgen {

class AssetOutput;

// The store's accessories, each worn by a sitting ginger cat, so the player sees what it buys.
void generateAccessorySprites(AssetOutput& out);

}  // namespace assetgen
