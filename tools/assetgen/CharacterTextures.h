#pragma once

namespace assetgen {

class AssetOutput;

constexpr int kCharacterCount = 5;

// Fur, collar/hat and backpack textures for the five selectable cats:
// ginger tabby, black, white-grey, calico and siamese.
void generateCharacterTextures(AssetOutput& out);

}  // namespace assetgen
