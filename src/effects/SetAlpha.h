#pragma once
#include <vector>

#include "effects/CustomMeshes.h"
#include "effects/ExtraMeshes.h"
#include "effects/FadeType.h"
#include "effects/SkinType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

// A 5-second fade of a model's colour: the alpha of Color_RunTime runs from Offset towards 0
// (FadeOut) or 1 (FadeIn) at 0.2 per second and is applied to the renderers on its children.
class SetAlpha : public engine::Behaviour {
 public:
  static constexpr float kRate = 0.2f;  // alpha per second
  FadeType fadeType = FadeType::FadeOut;
  SkinType skinType = SkinType::Mesh;
  ExtraMeshes extraMeshes = ExtraMeshes::NotUseable;
  std::vector<engine::Ref<engine::SkinnedMeshRenderer>> SkinMeshColor;  // filled at start
  std::vector<engine::Ref<engine::MeshRenderer>> MeshRendererColor;     // filled at start
  std::vector<CustomMeshes> customMeshes;
  engine::Color Color_RunTime{1, 1, 1, 1};  // its alpha is driven
  float Offset = 1;                          // the current alpha

  void onStart() override;
  void onFrame() override;

  static void describe(engine::TypeInfo<SetAlpha>& t);

 private:
  static void paint(engine::MeshRenderer* r, const engine::Color& c);
  static void collectMaterials(CustomMeshes& m);
};
