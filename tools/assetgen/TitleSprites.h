#pragma once

namespace assetgen {

class AssetOutput;

// Block-letter titles, the game logo and the mode thumbnails.
void generateTitleSprites(AssetOutput& out);

}  // namespace assetgen
