#pragma once
#include "platform/core/Assets.h"
#include "platform/core/Reflection.h"

// The textures that dress the gameplay character as one of the selectable characters.
struct PlayerSkins {
  engine::Texture SkinTexture;
  engine::Texture HelmatTexture;
  engine::Texture BikeTexture;

  static const char* typeName() { return "PlayerSkins"; }
  static void describe(engine::TypeInfo<PlayerSkins>& t) {
    t.field("SkinTexture", &PlayerSkins::SkinTexture)
        .field("HelmatTexture", &PlayerSkins::HelmatTexture)
        .field("BikeTexture", &PlayerSkins::BikeTexture);
  }
};
