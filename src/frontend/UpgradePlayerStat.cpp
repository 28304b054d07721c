/*
 * Applies the saved character's look once, at start. The saved index picks an entry of
 * playerSkins, and that entry's three textures are written into the three materials. An index
 * outside the list is brought to the nearest valid one, and a material that is not set is reported
 * and passed over, so the others still get their texture.
 */
#include "frontend/UpgradePlayerStat.h"

#include <algorithm>

#include "base/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Material.h"

void UpgradePlayerStat::describe(engine::TypeInfo<UpgradePlayerStat>& t) {
  t.field("SkinMaterial", &UpgradePlayerStat::SkinMaterial)
      .field("HelmatMaterial", &UpgradePlayerStat::HelmatMaterial)
      .field("BikeMaterial", &UpgradePlayerStat::BikeMaterial)
      .field("playerSkins", &UpgradePlayerStat::playerSkins);
}

void UpgradePlayerStat::onStart() {
  UpgradeValue = engine().prefs().getInt(keys::EquipedItem);
  // Must come before the clamp: with no skins, last would be -1 and std::clamp needs its lower
  // bound not above its upper one.
  if (playerSkins.empty()) {
    engine::logWarning("UpgradePlayerStat: playerSkins is empty; the player keeps its look");
    return;
  }
  const int last = int(playerSkins.size()) - 1;
  if (UpgradeValue < 0 || UpgradeValue > last) {
    // With 4 skins, a saved 6 becomes 3 and a saved -1 becomes 0. The saved preference is not
    // rewritten.
    const int clamped = std::clamp(UpgradeValue, 0, last);
    engine::logWarning("UpgradePlayerStat: saved character " + std::to_string(UpgradeValue) + " is beyond the " +
                       std::to_string(playerSkins.size()) + " skins; using " + std::to_string(clamped));
    UpgradeValue = clamped;
  }
  const PlayerSkins& skin = playerSkins[std::size_t(UpgradeValue)];
  // Pairs each material with its texture and a name for the warning; the textures are references
  // into playerSkins, which must not change during the loop.
  const struct {
    engine::Material* material;
    const engine::Texture& texture;
    const char* field;
  } parts[] = {{SkinMaterial, skin.SkinTexture, "SkinMaterial"},
               {BikeMaterial, skin.BikeTexture, "BikeMaterial"},
               {HelmatMaterial, skin.HelmatTexture, "HelmatMaterial"}};
  for (const auto& p : parts) {
    if (p.material)
      p.material->mainTexture = p.texture;
    else
      engine::logWarning(std::string("UpgradePlayerStat: ") + p.field + " is not set");
  }
  engine::logInfo("UpgradePlayerStat: dressed as character " + std::to_string(UpgradeValue) + " (" + skin.SkinTexture.path + ", " +
                  skin.HelmatTexture.path + ", " + skin.BikeTexture.path + ")");
}
