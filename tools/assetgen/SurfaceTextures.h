#pragma once

namespace assetgen {

class AssetOutput;

// Tileable 256×256 ground and wall textures of the ruined city, and the dusk sky gradient.
void generateSurfaceTextures(AssetOutput& out);

}  // namespace assetgen
