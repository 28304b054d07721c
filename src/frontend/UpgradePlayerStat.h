#pragma once
#include <vector>

#include "frontend/PlayerSkins.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"

namespace engine {
class Material;
}

// In the gameplay scene: dresses the player's character as the character saved in
// "EquipedItem", through the character's shared materials.
class UpgradePlayerStat : public engine::Behaviour {
 public:
  engine::Material* SkinMaterial = nullptr;
  engine::Material* HelmatMaterial = nullptr;
  engine::Material* BikeMaterial = nullptr;
  int UpgradeValue = 0;
  std::vector<PlayerSkins> playerSkins;  // index = character index

  void onStart() override;
  static void describe(engine::TypeInfo<UpgradePlayerStat>& t);
};
