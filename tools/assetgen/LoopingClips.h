#pragma once

namespace assetgen {

class AssetOutput;

// Clips that loop: ambience, hums, alarms and the two music tracks. Each is built to repeat
// without a seam and starts and ends at a zero crossing.
void generateLoopingClips(AssetOutput& out);

}  // namespace assetgen
