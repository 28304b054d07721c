#pragma once
#include "effects/MeshType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

// A glow in steps: once a second the emission colour of one material slot is set from a
// triangle wave of game time (period 2 s), so it changes in steps, not smoothly.
class Emission : public engine::Behaviour {
 public:
  MeshType meshType = MeshType::Mesh;
  int MaterialNum = 0;  // the slot that glows

  void onStart() override;

  void OnMeshEmission();
  void OnSkinEmission();

  static void describe(engine::TypeInfo<Emission>& t);

 private:
  void glow(engine::MeshRenderer* r, const char* caller);
  engine::Ref<engine::MeshRenderer> mesh;
  engine::Ref<engine::SkinnedMeshRenderer> ThisMesh;
};
