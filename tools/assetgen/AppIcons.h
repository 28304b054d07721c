#pragma once

namespace assetgen {

class AssetOutput;

// The game's desktop and launcher icon at each hicolor size: a ginger cat head on a teal tile.
void generateAppIcons(AssetOutput& out);

}  // namespace assetgen
