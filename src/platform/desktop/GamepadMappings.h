#pragma once
#include <string>

namespace engine {

class AssetStore;

// Adds the gamepad mappings of `gamecontrollerdb.txt` (SDL's community format) when the asset
// folders hold one, so pads SDL does not know yet work. Returns how many were added or updated
// (0 when there is no file); a bad file is logged and adds nothing. Needs SDL's game
// controller subsystem.
int addGamepadMappings(const AssetStore& assets, const std::string& file = "gamecontrollerdb.txt");

}  // namespace engine
