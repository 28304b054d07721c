#pragma once

namespace assetgen {

class AssetOutput;

// Flat, rounded user-interface pieces: buttons, panels, icons, bars, badges and markers.
void generateUiSprites(AssetOutput& out);

}  // namespace assetgen
