#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/render/Material.h"

// Scrolls its mesh's first texture sideways at a rate fixed per physics step.
class OffsetMaterial : public engine::Behaviour {
 public:
  static constexpr float kStep = 0.00025f;  // texture widths per physics step

  void onStart() override;
  void onPhysicsStep() override;

  static void describe(engine::TypeInfo<OffsetMaterial>&) {}

 private:
  engine::Material* material = nullptr;  // its renderer's own instance, owned by the renderer
  float ofset = 0;
};
