#pragma once

namespace assetgen {

class AssetOutput;

// Low-poly models in metres, y up, facing +z, origin at the feet.
void generateMeshes(AssetOutput& out);

}  // namespace assetgen
