#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/render/Material.h"

// Fades its skinned model in over the first 2 s of game time (alpha = game time / 2); shown
// later, it is opaque from its first frame.
class MaterialAlpha : public engine::Behaviour {
 public:
  float fadetime = 0;  // the last alpha written; above 1 changes nothing visible

  void onStart() override;
  void onFrame() override;

  static void describe(engine::TypeInfo<MaterialAlpha>& t) { t.field("fadetime", &MaterialAlpha::fadetime); }

 private:
  engine::Material* enemyAlpha = nullptr;  // its renderer's own instance, owned by the renderer
};
