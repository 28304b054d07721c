#pragma once
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"

// Gives its mesh one of `textures`, picked uniformly at random when it starts.
class RandomTexture : public engine::Behaviour {
 public:
  std::vector<engine::Texture> textures;

  void onStart() override;

  static void describe(engine::TypeInfo<RandomTexture>& t) { t.field("textures", &RandomTexture::textures); }
};
