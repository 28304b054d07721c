#pragma once

namespace assetgen {

class AssetOutput;

// Patterns laid over the hazards' coloured marks, so a calm watch and an alarm differ in shape as
// well as in colour: a dashed ring for a drone's calm spot, a solid ring with stripes for its alarm.
void generateHazardPatterns(AssetOutput& out);

}  // namespace assetgen
