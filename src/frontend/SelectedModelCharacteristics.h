/*
 * Keeps the data of one selectable character and describes it to the reflection system under text
 * names. It has no behaviour beyond that.
 */
#pragma once
#include "platform/core/Assets.h"
#include "platform/core/Reflection.h"

// One selectable character: its three stats (0..100), its price in coins and its textures.
struct SelectedModelCharacteristics {
  // Nothing here clamps the stats, so whatever fills them has to keep to the range.
  float Speed = 0;
  float Brakes = 0;
  float RoadGrip = 0;
  int Price = 0;
  engine::Texture SkinTexture;
  engine::Texture HelmatTexture;
  engine::Texture BikeTexture;

  static const char* typeName() { return "SelectedModelCharacteristics"; }
  static void describe(engine::TypeInfo<SelectedModelCharacteristics>& t) {
    // Reflection knows only the members listed in this chain, so a new member needs its own entry,
    // and renaming a string changes the name the field is known by.
    t.field("Speed", &SelectedModelCharacteristics::Speed)
        .field("Brakes", &SelectedModelCharacteristics::Brakes)
        .field("RoadGrip", &SelectedModelCharacteristics::RoadGrip)
        .field("Price", &SelectedModelCharacteristics::Price)
        .field("SkinTexture", &SelectedModelCharacteristics::SkinTexture)
        .field("HelmatTexture", &SelectedModelCharacteristics::HelmatTexture)
        .field("BikeTexture", &SelectedModelCharacteristics::BikeTexture);
  }
};
