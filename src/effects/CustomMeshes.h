#pragma once
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

// A renderer that SetAlpha fades in every material slot, with those slots' materials.
struct CustomMeshes {
  engine::Ref<engine::MeshRenderer> CustomMesh;
  std::vector<engine::Material*> CustomMeshMaterials;  // filled at start; owned by the renderer

  static const char* typeName() { return "CustomMeshes"; }
  static void describe(engine::TypeInfo<CustomMeshes>& t) { t.field("CustomMesh", &CustomMeshes::CustomMesh); }
};
