#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/render/Material.h"

// A full-screen fog pass on a camera: asks for the depth texture and keeps the pass
// material's "_FogColor" at `_fogColor`.
class FogShader : public engine::Behaviour {
 public:
  engine::Material* _mat = nullptr;  // the fog-pass material asset
  engine::Color _fogColor{0.5f, 0.5f, 0.5f, 1};

  void onStart() override;
  void onFrame() override;

  static void describe(engine::TypeInfo<FogShader>& t) { t.field("_mat", &FogShader::_mat).field("_fogColor", &FogShader::_fogColor); }
};
