#pragma once
#include "platform/core/Reflection.h"

namespace engine {

// A picture drawn in the world on a quad of the sprite's aspect.
class SpriteRenderer : public Behaviour {
 public:
  Sprite sprite;
  Color color{1, 1, 1, 1};

  static void describe(TypeInfo<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::sprite).field("color", &SpriteRenderer::color);
  }
};

}  // namespace engine
